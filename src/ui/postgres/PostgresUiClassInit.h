#pragma once

// Registers the Postgres logon page under the kind's "LogonForm" role.
void RegisterPostgresUiClasses();
