#pragma once

// Makes the Oracle classes of the transfer engine creatable by name: the
// writer ("UOracleWriter.TOracleWriter") and the date format parser
// ("UOracleDateFormatParser.TOracleDateFormatParser"). An explicit call:
// static initialisers in a static library are dropped by the linker.
void RegisterOracleConvertClasses();
