/*
 * Registers the built-in odbc and sqlite drivers, skipping any name that is already registered.
 */
#include "db/access/BuiltinDrivers.h"

#include "db/access/DbDriverRegistry.h"
#include "db/access/odbc/OdbcDriver.h"
#include "db/access/sqlite/SqliteDriver.h"

void RegisterBuiltinDrivers()
{
    // Only obtains the registry instance, whose first use registers the drivers.
    TDbDriverRegistry::instance();
}

void RegisterBuiltinDrivers(TDbDriverRegistry &registry)
{
    if (!registry.contains(QStringLiteral("odbc")))
        registry.registerDriver(CreateOdbcDriver());
    if (!registry.contains(QStringLiteral("sqlite")))
        registry.registerDriver(CreateSqliteDriver());
}
