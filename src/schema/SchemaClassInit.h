#pragma once

// Makes the kind-specific DDL generators creatable by name
// ("UDB2TableCreator.TDB2TableCreator", "UOracleTableCreator.TOracleTableCreator",
// role "TableCreator"). Called once at start-up; an explicit call because
// static initialisers in a static library are dropped by the linker.
void RegisterSchemaClasses();
