#include "db/access/odbc/OdbcDB2Profile.h"

#include "db/access/DbConnectionSettings.h"


QString TOdbcDB2Profile::name() const
{
    return QStringLiteral("DB2");
}

QString TOdbcDB2Profile::defaultOdbcDriver() const
{
    return QStringLiteral("IBM DB2 ODBC DRIVER");
}

void TOdbcDB2Profile::appendConnectPairs(QString &text, const TDbConnectionSettings &settings) const
{
    appendPair(text, QStringLiteral("DATABASE"), settings.database);
    // Without a host the database is an alias of the client's catalog,
    // which the driver resolves itself; naming TCP/IP would make it look
    // for a host that is not given.
    if (settings.server.trimmed().isEmpty())
        return;
    appendPair(text, QStringLiteral("HOSTNAME"), settings.server);
    appendPair(text, QStringLiteral("PORT"), portText(settings.port));
    text += QStringLiteral("PROTOCOL=TCPIP;");
}

QString TOdbcDB2Profile::installHint() const
{
    return QStringLiteral("Install the IBM Data Server Driver for ODBC and CLI");
}

bool TOdbcDB2Profile::servesDriverFile(const QString &lowerFileName) const
{
    return lowerFileName.contains(QLatin1String("db2"));
}

TDbArrayProfile TOdbcDB2Profile::arrayProfile() const
{
    TDbArrayProfile profile;
    profile.realArrays = true;
    profile.statusKind = TDbArrayProfile::skPerRow;
    profile.failureKeepsEarlierRows = false;
    profile.maxArraySize = 32767;
    return profile;
}
