#include "db/DBClassInit.h"

// Forgets its kind folders.
void RegisterDBClasses()
{
}
