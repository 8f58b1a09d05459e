#include "db/access/DbProviderMap.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "db/access/DbConnectionSettings.h"
#include "db/access/DbDriverRegistry.h"

#include <QStringList>

namespace {

const QString kDB2 = QStringLiteral("DB2");
const QString kOracle = QStringLiteral("Oracle");
const QString kPostgreSQL = QStringLiteral("PostgreSQL");
const QString kSQLite = QStringLiteral("SQLite");
const QString kOdbc = QStringLiteral("ODBC");

void appendPair(QString &target, const QString &key, const QString &value)
{
    if (value.isEmpty())
        return;
    target += key + QLatin1Char('=') + TDbProviderMap::quoteOdbcValue(value) + QLatin1Char(';');
}

QString portText(int port)
{
    return port > 0 ? QString::number(port) : QString();
}

// The connection's Server for Oracle is a TNS alias, an Easy Connect text
// (host:port/service) or the logon's "host:port:sid" form.
QString oracleDbq(const QString &server)
{
    const QStringList parts = server.split(QLatin1Char(':'));
    if (parts.size() == 3 && !server.contains(QLatin1Char('/')))
        return parts[0] + QLatin1Char(':') + parts[1] + QLatin1Char('/') + parts[2];
    return server;
}

} // namespace

TDbProviderMap::TDbProviderMap()
{
    m_odbcDrivers.insert(kDB2, QStringLiteral("IBM DB2 ODBC DRIVER"));
    m_odbcDrivers.insert(kOracle, QStringLiteral("Oracle 21 ODBC driver"));
    m_odbcDrivers.insert(kPostgreSQL, QStringLiteral("PostgreSQL Unicode"));
    m_odbcDrivers.insert(kSQLite, QStringLiteral("SQLite3"));
}

TDbProviderMap &TDbProviderMap::instance()
{
    static TDbProviderMap map;
    return map;
}

void TDbProviderMap::setOdbcDriverName(const QString &provider, const QString &odbcDriver)
{
    m_odbcDrivers.insert(canonicalProvider(provider), odbcDriver);
}

QString TDbProviderMap::odbcDriverName(const QString &provider) const
{
    return m_odbcDrivers.value(canonicalProvider(provider));
}

void TDbProviderMap::loadOdbcDriverNames(const QMap<QString, QString> &keys)
{
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QString key = it.key().trimmed();
        if (!key.endsWith(QLatin1String("Driver"), Qt::CaseInsensitive) || it.value().trimmed().isEmpty())
            continue;
        const QString provider = canonicalProvider(key.chopped(6));
        if (m_odbcDrivers.contains(provider))
            m_odbcDrivers.insert(provider, it.value().trimmed());
    }
}

void TDbProviderMap::loadOdbcDriverNames(const QString &iniFile)
{
    const TMyIniFile ini(iniFile);
    const QString section = QStringLiteral("ODBC");
    QMap<QString, QString> keys;
    for (const QString &key : ini.ReadSection(section))
        keys.insert(key, ini.ReadString(section, key, QString()));
    loadOdbcDriverNames(keys);
}

QString TDbProviderMap::canonicalProvider(const QString &provider)
{
    const QString key = provider.trimmed().toLower();
    if (key == QLatin1String("db2"))
        return kDB2;
    if (key == QLatin1String("oracle"))
        return kOracle;
    if (key == QLatin1String("postgresql") || key == QLatin1String("postgres"))
        return kPostgreSQL;
    if (key == QLatin1String("sqlite"))
        return kSQLite;
    if (key == QLatin1String("odbc"))
        return kOdbc;
    return provider.trimmed();
}

QString TDbProviderMap::driverFor(const QString &provider) const
{
    const QString canonical = canonicalProvider(provider);
    if (canonical == kSQLite)
        return QStringLiteral("sqlite");
    if (canonical == kDB2 || canonical == kOracle || canonical == kPostgreSQL || canonical == kOdbc)
        return QStringLiteral("odbc");
    // A further driver registered under the provider's own name serves it.
    if (TDbDriverRegistry::instance().contains(canonical))
        return canonical.toLower();
    throw AppException(QStringLiteral("Unknown database provider \"%1\" (known: DB2, Oracle, PostgreSQL, SQLite, ODBC, "
                                      "or the name of a registered driver)")
                           .arg(provider));
}

QString TDbProviderMap::quoteOdbcValue(const QString &value)
{
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{'))
        || value.contains(QLatin1Char('}')) || value.contains(QLatin1Char('='))
        || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsBraces)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

TDbConnectRequest TDbProviderMap::requestFor(const TDbConnectionSettings &settings) const
{
    const QString provider = canonicalProvider(settings.providerName);
    const QString driver = driverFor(provider); // rejects unknown providers
    TDbConnectRequest request;
    request.providerName = provider;
    request.database = settings.database;
    request.username = settings.username;
    request.password = settings.password;
    for (auto it = settings.specificOptions.cbegin(); it != settings.specificOptions.cend(); ++it)
        request.options.insert(it.key().toLower(), it.value());
    if (driver != QLatin1String("odbc"))
        return request;

    if (!settings.connectString.trimmed().isEmpty()) {
        request.connectString = settings.connectString;
        return request;
    }
    QString &text = request.connectString;
    if (provider == kOdbc) {
        if (settings.database.isEmpty())
            throw AppException(QStringLiteral("An ODBC connection needs a connection string or a data source name"));
        appendPair(text, QStringLiteral("DSN"), settings.database);
    } else {
        text += QStringLiteral("DRIVER=") + QLatin1Char('{') + odbcDriverName(provider) + QStringLiteral("};");
    }
    if (provider == kDB2) {
        appendPair(text, QStringLiteral("DATABASE"), settings.database);
        // Without a host the database is an alias of the client's catalog,
        // which the driver resolves itself; naming TCP/IP would make it look
        // for a host that is not given.
        if (!settings.server.trimmed().isEmpty()) {
            appendPair(text, QStringLiteral("HOSTNAME"), settings.server);
            appendPair(text, QStringLiteral("PORT"), portText(settings.port));
            text += QStringLiteral("PROTOCOL=TCPIP;");
        }
    } else if (provider == kOracle) {
        appendPair(text, QStringLiteral("DBQ"), oracleDbq(settings.server));
    } else if (provider == kPostgreSQL) {
        appendPair(text, QStringLiteral("SERVER"), settings.server);
        appendPair(text, QStringLiteral("PORT"), portText(settings.port));
        appendPair(text, QStringLiteral("DATABASE"), settings.database);
        // Statement-level rollback: a failing statement inside a transaction
        // is undone alone and the transaction stays usable, whatever a user's
        // odbc.ini says. The bulk writer relies on it.
        text += QStringLiteral("Protocol=7.4-2;");
        // Booleans as SQL_BIT, not as the texts "1"/"0".
        text += QStringLiteral("BoolsAsChar=0;");
        // Rows of a parameter array sent per round trip (and undone together).
        text += QStringLiteral("BatchSize=1000;");
    }
    appendPair(text, QStringLiteral("UID"), settings.username);
    appendPair(text, QStringLiteral("PWD"), settings.password);
    return request;
}
