#pragma once

// Makes the value-format classes of the kind "Postgres" creatable by name under
// the key of their role (the date format parser, role "DateFormatParser").
// An explicit call: static initialisers in a static library are dropped by
// the linker.
void RegisterPostgresFormatClasses();
