#pragma once

// Makes the Oracle classes of the database layer creatable by name, in this
// order: the provider ("OracleUniProvider.TOracleUniProvider"), the logon
// option, the SQL dialect helper and the data dictionary. The kind's logon
// dialog and DDL generator live in higher layers and are registered by their
// own class-init functions. An explicit call: static initialisers in a static
// library are dropped by the linker.
void RegisterOracleDBClasses();
