#pragma once

// Makes the DB2 classes of the transfer engine creatable by name: the
// reader ("UDB2Reader.TDB2Reader") and the date format parser
// ("UDB2DateFormatParser.TDB2DateFormatParser"). An explicit call: static
// initialisers in a static library are dropped by the linker.
void RegisterDB2ConvertClasses();
