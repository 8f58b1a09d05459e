#pragma once

// Makes the DB2 dialect helper and data dictionary creatable by name
// ("UDB2DBHelper.TDB2DBHelper", "UDB2DBDictionary.TDB2DBDictionary").
// An explicit call: static initialisers in a static library are dropped by
// the linker.
void RegisterDB2DialectClasses();
