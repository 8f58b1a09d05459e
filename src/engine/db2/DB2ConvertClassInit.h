#pragma once

// Makes the DB2 classes of the transfer engine creatable by name: the date
// format parser ("UDB2DateFormatParser.TDB2DateFormatParser"). The DB2 reader
// ("UDB2Reader.TDB2Reader") joins it when the readers exist; until then the
// convert factory answers a request for it with "Can not find class type: ".
// An explicit call: static initialisers in a static library are dropped by
// the linker.
void RegisterDB2ConvertClasses();
