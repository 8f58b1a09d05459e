#pragma once

// Makes the DB2 logon option creatable by name
// ("UDB2DBLogonOption.TDB2DBLogonOption"). An explicit call: static
// initialisers in a static library are dropped by the linker.
void RegisterDB2LogonOptionClasses();
