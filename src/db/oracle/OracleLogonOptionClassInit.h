#pragma once

// Makes the Oracle logon option creatable by name
// ("UOracleDBLogonOption.TOracleDBLogonOption"). An explicit call: static
// initialisers in a static library are dropped by the linker.
void RegisterOracleLogonOptionClasses();
