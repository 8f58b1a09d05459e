/*
 * Declares the db module's class registration and its kind-folder registration call.
 */
#pragma once

void RegisterDBClasses();
void RegisterDBKindClasses();
