/*
 * Creates the native SQLite driver and opens connections with their wide-text flag.
 */
#include "db/access/sqlite/SqliteDriver.h"

#include "db/access/sqlite/SqliteConnection.h"

std::unique_ptr<TDbDriver> CreateSqliteDriver()
{
    return std::make_unique<TSqliteDriver>();
}

QString TSqliteDriver::name() const
{
    return QStringLiteral("sqlite");
}

std::unique_ptr<TDbDriverConnection> TSqliteDriver::connect(const TDbConnectRequest &request)
{
    // Only "true" turns wide text on, in any case and with blanks around it.
    const bool wideText =
        request.options.value(QStringLiteral("useunicode")).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive)
        == 0;
    return std::make_unique<TSqliteConnection>(request.database, wideText);
}
