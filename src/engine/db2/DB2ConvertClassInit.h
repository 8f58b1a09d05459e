#pragma once

// Makes the DB2 classes of the transfer engine creatable by name under the
// key of their role: the reader ("UDB2Reader.TDB2Reader") and the value
// checker. The kind's date format parser is registered by its own folder
// (formats/db2). An explicit call: static initialisers in a static library
// are dropped by the linker.
void RegisterDB2ConvertClasses();
