/*
 * Declares one of the two registration functions in the twofiles kind folder.
 */
#pragma once

void RegisterTwoFilesOtherSchemaClasses();
