#pragma once

// Makes the DB2 classes of the database layer creatable by name, in this
// order: the provider ("DB2UniProvider.TDB2UniProvider"), the logon option,
// the SQL dialect helper and the data dictionary. The kind's logon dialog and
// DDL generator live in higher layers and are registered by their own
// class-init functions. An explicit call: static initialisers in a static
// library are dropped by the linker.
void RegisterDB2DBClasses();
