#pragma once

// Makes the database layer's classes creatable by name: the side's object
// factory under AppServiceNames::DBObjectFactory (the application creates
// one per side through it) and the classes of every kind. An explicit call:
// static initialisers in a static library are dropped by the linker.
void RegisterDBClasses();

// The registration of each kind folder of db/ (db/<kind>/*ClassInit.h); the
// build writes its definition from the folders it finds.
void RegisterDBKindClasses();
