#pragma once

// Makes the Oracle classes of the transfer engine creatable by name under
// the key of their role: the writer ("UOracleWriter.TOracleWriter") and the
// value checker. The kind's date format parser is registered by its own
// folder (formats/oracle). An explicit call: static initialisers in a static
// library are dropped by the linker.
void RegisterOracleConvertClasses();
