/*
 * Builds the Oracle part of an ODBC connection string: the server setting goes out as DBQ, with a
 * host:port:sid text rewritten to the Easy Connect form. The array profile reports real arrays
 * with per-row status, and rows done before a failure are kept.
 */
#include "db/access/odbc/OdbcOracleProfile.h"

#include "db/access/DbConnectionSettings.h"
#include <QStringList>

namespace {

// The connection's Server for Oracle is a TNS alias, an Easy Connect text
// (host:port/service) or the logon's "host:port:sid" form.
QString OracleDbq(const QString &server)
{
    const QStringList parts = server.split(QLatin1Char(':'));
    // Example: "db1:1521:ORCL" becomes "db1:1521/ORCL". A text that contains '/' or does not have
    // exactly two colons, such as a plain alias, stays as given.
    if (parts.size() == 3 && !server.contains(QLatin1Char('/')))
        return parts[0] + QLatin1Char(':') + parts[1] + QLatin1Char('/') + parts[2];
    return server;
}

} // namespace

QString TOdbcOracleProfile::name() const
{
    return QStringLiteral("Oracle");
}

QString TOdbcOracleProfile::defaultOdbcDriver() const
{
    return QStringLiteral("Oracle 21 ODBC driver");
}

void TOdbcOracleProfile::appendConnectPairs(QString &text, const TDbConnectionSettings &settings) const
{
    appendPair(text, QStringLiteral("DBQ"), OracleDbq(settings.server));
}

QString TOdbcOracleProfile::installHint() const
{
    return QStringLiteral("Install the Oracle Instant Client with its ODBC package (it registers itself with "
                          "odbc_update_ini.sh)");
}

bool TOdbcOracleProfile::servesDriverFile(const QString &lowerFileName) const
{
    return lowerFileName.contains(QLatin1String("sqora"));
}

TDbArrayProfile TOdbcOracleProfile::arrayProfile() const
{
    TDbArrayProfile profile;
    profile.realArrays = true;
    profile.statusKind = TDbArrayProfile::skPerRow;
    profile.failureKeepsEarlierRows = true;
    profile.maxArraySize = 32767;
    return profile;
}
