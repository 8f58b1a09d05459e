/*
 * Forwards to the build-written registration of each kind folder's classes.
 */
#include "formats/FormatClassInit.h"

void RegisterFormatClasses()
{
    RegisterFormatKindClasses();
}
