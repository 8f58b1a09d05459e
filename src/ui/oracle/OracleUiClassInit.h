#pragma once

// Registers the Oracle logon page under the kind's "LogonForm" role.
void RegisterOracleUiClasses();
