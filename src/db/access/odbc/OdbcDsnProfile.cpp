/*
 * Starts an ODBC connection string with the data source name held in the settings' database field;
 * the driver name is ignored.
 */
#include "db/access/odbc/OdbcDsnProfile.h"

#include "db/access/DbConnectionSettings.h"
#include "app/AppException.h"

QString TOdbcDsnProfile::name() const
{
    return QStringLiteral("ODBC");
}

QString TOdbcDsnProfile::connectStringStart(const QString &, const TDbConnectionSettings &settings) const
{
    // Without a data source name the string would name nothing to connect to.
    if (settings.database.isEmpty())
        throw AppException(QStringLiteral("An ODBC connection needs a connection string or a data source name"));
    QString text;
    appendPair(text, QStringLiteral("DSN"), settings.database);
    return text;
}
