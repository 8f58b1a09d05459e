#pragma once

// Makes the Oracle classes of the transfer engine creatable by name: the
// date format parser ("UOracleDateFormatParser.TOracleDateFormatParser"). The
// Oracle writer ("UOracleWriter.TOracleWriter") joins it when the writers
// exist; until then the convert factory answers a request for it with "Can
// not find class type: ". An explicit call: static initialisers in a static
// library are dropped by the linker.
void RegisterOracleConvertClasses();
