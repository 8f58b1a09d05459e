/*
 * Declares the schema module's class registration and its kind-folder registration call.
 */
#pragma once

void RegisterSchemaClasses();
void RegisterSchemaKindClasses();
