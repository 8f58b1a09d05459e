/*
 * Declares the registration function of the fine kind folder under db.
 */
#pragma once

void RegisterFineDBClasses();
