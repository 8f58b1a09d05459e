#pragma once

#include "db/access/DbConnectRequest.h"

#include <QMap>
#include <QString>

struct TDbConnectionSettings;

// Maps a provider ("DB2", "Oracle", "PostgreSQL", "SQLite", "ODBC") and the
// connection properties onto an access-layer driver and its connect request:
// DRIVER={<the provider's ODBC driver>}; then the provider's own keys (its
// profile in TDbProviderProfiles), then UID and PWD. The ODBC driver name of
// each provider is configurable; a connection that carries a full
// connection string uses it as given.
class TDbProviderMap
{
public:
    TDbProviderMap();

    // The process-wide map that TDbConnection uses.
    static TDbProviderMap &instance();

    // Name as registered with the driver manager, e.g. "PostgreSQL Unicode".
    void setOdbcDriverName(const QString &provider, const QString &odbcDriver);
    QString odbcDriverName(const QString &provider) const;
    // Reads "<Provider>Driver" keys, e.g. {"DB2Driver": "IBM DB2 ODBC DRIVER"};
    // other keys are ignored, empty values keep the default.
    void loadOdbcDriverNames(const QMap<QString, QString> &keys);
    // The same from section "ODBC" of an ini file (config.ini):
    //   [ODBC]
    //   DB2Driver=IBM DB2 ODBC DRIVER
    //   OracleDriver=Oracle 19 ODBC driver
    // A missing file or section keeps the defaults.
    void loadOdbcDriverNames(const QString &iniFile);

    // The access-layer driver that serves a provider (its profile's, or a
    // driver registered under the provider's own name).
    QString driverFor(const QString &provider) const;
    TDbConnectRequest requestFor(const TDbConnectionSettings &settings) const;

    // The profile's name for the spellings in use ("db2", "Postgres",
    // "Sqlite", ...); other names unchanged (trimmed).
    static QString canonicalProvider(const QString &provider);
    // Wraps a connection-string value in braces when it holds ";", "{" or
    // blanks at its ends, doubling "}" inside.
    static QString quoteOdbcValue(const QString &value);

private:
    QMap<QString, QString> m_odbcDrivers; // canonical provider -> ODBC driver name
};
