#pragma once

// Makes the session layer's services creatable by name: the session object
// factory of database-to-database conversions and the session manager. The
// option classes are registered by the factory when it fills its role
// tables. An explicit call: static initialisers in a static library are
// dropped by the linker.
void RegisterSessionClasses();

// The registration of each kind folder of session/ (session/<kind>/*ClassInit.h, none
// yet); the build writes its definition from the folders it finds.
void RegisterSessionKindClasses();
