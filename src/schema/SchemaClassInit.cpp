/*
 * Forwards to the per-kind registration the build writes.
 */
#include "schema/SchemaClassInit.h"

void RegisterSchemaClasses()
{
    RegisterSchemaKindClasses();
}
