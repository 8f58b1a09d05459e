/*
 * Declares the other registration function in the twofiles kind folder, named after its schema
 * role.
 */
#pragma once

void RegisterTwoFilesSchemaClasses();
