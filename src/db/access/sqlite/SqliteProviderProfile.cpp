/*
 * Describes the SQLite provider to the access layer: its names, the ODBC driver and install hint
 * it offers, how its ODBC driver file is recognised, and how array execution behaves through it.
 */
#include "db/access/sqlite/SqliteProviderProfile.h"

#include "db/access/DbConnectionSettings.h"


QString TSqliteProviderProfile::name() const
{
    return QStringLiteral("SQLite");
}

QString TSqliteProviderProfile::accessDriver() const
{
    return QStringLiteral("sqlite");
}

QString TSqliteProviderProfile::defaultOdbcDriver() const
{
    return QStringLiteral("SQLite3");
}

QString TSqliteProviderProfile::installHint() const
{
    return QStringLiteral("Install sqliteodbc (Debian/Ubuntu: apt-get install libsqliteodbc)");
}

bool TSqliteProviderProfile::servesDriverFile(const QString &lowerFileName) const
{
    // The name arrives lower-cased, so a plain substring test matches either driver library.
    return lowerFileName.contains(QLatin1String("sqlite3odbc")) || lowerFileName.contains(QLatin1String("sqliteodbc"));
}

TDbArrayProfile TSqliteProviderProfile::arrayProfile() const
{
    // sqliteodbc loops over the rows itself and stops at the first failure
    // without filling the statuses.
    TDbArrayProfile profile;
    profile.realArrays = false;
    profile.statusKind = TDbArrayProfile::skNone;
    profile.failureKeepsEarlierRows = true;
    return profile;
}
