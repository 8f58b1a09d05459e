#pragma once

// Makes every class of the kind "Postgres" creatable by name: the classes
// of each of its folders through their own registration (provider, logon
// option, dialect helper, dictionary; date format parser; table creator and
// type rules), then its writer and value checker, each under the key of its
// role. An explicit call: static initialisers in a static library are
// dropped by the linker.
void RegisterPostgresKindClasses();
