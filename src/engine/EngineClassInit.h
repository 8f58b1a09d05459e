#pragma once

// Makes the transfer engine's classes creatable by name: the side's convert
// object factory under AppServiceNames::DBConvertObjectFactory and the
// classes of the DB2 and Oracle kinds. An explicit call: static initialisers
// in a static library are dropped by the linker.
void RegisterEngineClasses();
