#pragma once

// Makes the Oracle dialect helper and data dictionary creatable by name
// ("UOracleDBHelper.TOracleDBHelper", "UOracleDBDictionary.TOracleDBDictionary").
// An explicit call: static initialisers in a static library are dropped by
// the linker.
void RegisterOracleDialectClasses();
