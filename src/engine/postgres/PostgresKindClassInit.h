#pragma once

// Makes every class of the kind "Postgres" creatable by name: provider,
// logon option, dialect helper, dictionary, table creator, reader, writer and date
// format parser, each under the key its role is looked up by. An explicit
// call: static initialisers in a static library are dropped by the linker.
void RegisterPostgresKindClasses();
