#pragma once

// Makes the Postgres classes of the database layer creatable by name: the
// provider, the logon option, the SQL dialect helper and the data
// dictionary, each under the key of its role. An explicit call: static
// initialisers in a static library are dropped by the linker.
void RegisterPostgresDBClasses();
