#pragma once

// Makes the database layer's classes creatable by name: the side's object
// factory under AppServiceNames::DBObjectFactory (the application creates
// one per side through it) and the classes of the DB2 and Oracle kinds. An
// explicit call: static initialisers in a static library are dropped by the
// linker.
void RegisterDBClasses();
