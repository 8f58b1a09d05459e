#pragma once

// Registers the Sqlite logon page under the kind's "LogonForm" role.
void RegisterSqliteUiClasses();
