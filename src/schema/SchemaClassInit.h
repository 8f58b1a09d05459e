#pragma once

// Makes the schema layer's kind classes creatable by name: each kind's
// registration file adds its DDL generator (role "TableCreator") where this
// layer holds it and its type rules (role "TypeRules"). An explicit call,
// because static initialisers in a static library are dropped by the linker.
void RegisterSchemaClasses();

// The registration of each kind folder of schema/ (schema/<kind>/*ClassInit.h);
// the build writes its definition from the folders it finds.
void RegisterSchemaKindClasses();
