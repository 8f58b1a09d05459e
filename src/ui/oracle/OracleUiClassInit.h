#pragma once

// Registers the Oracle logon page under the kind's "LogonForm" role and makes its
// logon help page (help/logon/) available.
void RegisterOracleUiClasses();
