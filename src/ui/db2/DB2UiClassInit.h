#pragma once

// Registers the DB2 logon page under the kind's "LogonForm" role.
void RegisterDB2UiClasses();
