/*
 * Registers the shipped provider profiles: ODBC profiles for DB2, Oracle and PostgreSQL, the
 * SQLite profile and the generic ODBC DSN profile.
 */
#include "db/access/DbProviderProfiles.h"
#include "db/access/odbc/OdbcDB2Profile.h"
#include "db/access/odbc/OdbcDsnProfile.h"
#include "db/access/odbc/OdbcOracleProfile.h"
#include "db/access/odbc/OdbcPostgreSQLProfile.h"
#include "db/access/sqlite/SqliteProviderProfile.h"

void RegisterBuiltinProviderProfiles(TDbProviderProfiles &profiles)
{
    profiles.registerProfile(std::make_unique<TOdbcDB2Profile>());
    profiles.registerProfile(std::make_unique<TOdbcOracleProfile>());
    profiles.registerProfile(std::make_unique<TOdbcPostgreSQLProfile>());
    profiles.registerProfile(std::make_unique<TSqliteProviderProfile>());
    // The DSN profile is registered last, after the provider-specific ones.
    profiles.registerProfile(std::make_unique<TOdbcDsnProfile>());
}
