#pragma once

// Registers the Postgres logon page under the kind's "LogonForm" role and makes its
// logon help page (help/logon/) available.
void RegisterPostgresUiClasses();
