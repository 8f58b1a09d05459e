#pragma once

// Registers the DB2 logon page under the kind's "LogonForm" role and makes its
// logon help page (help/logon/) available.
void RegisterDB2UiClasses();
