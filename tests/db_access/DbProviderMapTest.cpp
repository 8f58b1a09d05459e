/*
 * Checks how TDbProviderMap turns connection settings into a connect request: the ODBC connection
 * string for each provider, the access driver name, driver names loaded from a list or from an ini
 * file, and the quoting of values. Settings come from one helper that fills every field, and each
 * test then clears or replaces single fields to reach a branch: no host, a host:port:service
 * server, a full connect string, a DSN provider without a database, and an unknown provider. Each
 * test builds its own map.
 */
#include "TestServers.h"
#include "app/AppException.h"
#include "db/access/DbConnectionSettings.h"
#include "db/access/DbProviderMap.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fills every field a connection string can use; the password holds a semicolon and a closing
// brace, so each expected string also checks quoting, where the value is braced and the inner
// brace doubled.
TDbConnectionSettings settings(const char *provider)
{
    TDbConnectionSettings result;
    result.providerName = QString::fromLatin1(provider);
    result.server = QStringLiteral("db.example");
    result.port = 50000;
    result.database = QStringLiteral("SAMPLE");
    result.username = QStringLiteral("scott");
    result.password = QStringLiteral("ti;ger}");
    return result;
}

TEST(DbProviderMapTest, BuildsTheConnectionStringOfEachProvider)
{
    TDbProviderMap map;
    EXPECT_EQ(map.requestFor(settings("DB2")).connectString,
              QStringLiteral("DRIVER={IBM DB2 ODBC DRIVER};DATABASE=SAMPLE;HOSTNAME=db.example;PORT=50000;PROTOCOL=TCPIP;"
                             "UID=scott;PWD={ti;ger}}};"));

    // A cataloged alias without a host: the client resolves it.
    TDbConnectionSettings alias = settings("DB2");
    // With no server and port 0 the HOSTNAME, PORT and PROTOCOL pairs all drop out, leaving
    // DATABASE and the credentials for the client to resolve.
    alias.server.clear();
    alias.port = 0;
    EXPECT_EQ(map.requestFor(alias).connectString,
              QStringLiteral("DRIVER={IBM DB2 ODBC DRIVER};DATABASE=SAMPLE;UID=scott;PWD={ti;ger}}};"));

    TDbConnectionSettings oracle = settings("Oracle");
    // A server written as host:port:service is rewritten to host:port/service for DBQ, while a
    // plain alias in the next case passes through unchanged.
    oracle.server = QStringLiteral("ora.example:1521:ORCL");
    EXPECT_EQ(map.requestFor(oracle).connectString,
              QStringLiteral("DRIVER={Oracle 21 ODBC driver};DBQ=ora.example:1521/ORCL;UID=scott;PWD={ti;ger}}};"));
    oracle.server = QStringLiteral("PRODALIAS");
    EXPECT_TRUE(map.requestFor(oracle).connectString.contains(QStringLiteral(";DBQ=PRODALIAS;")));

    const QString postgres = map.requestFor(settings("Postgres")).connectString;
    EXPECT_TRUE(postgres.startsWith(QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=db.example;PORT=50000;DATABASE=SAMPLE;")))
        << postgres.toStdString();
    EXPECT_TRUE(postgres.contains(QStringLiteral("Protocol=7.4-2;")));

    // The file-based provider takes no connection string; the database field carries the target
    // instead, and driverFor names the native driver rather than odbc.
    const TDbConnectRequest sqlite = map.requestFor(settings("Sqlite"));
    EXPECT_TRUE(sqlite.connectString.isEmpty());
    EXPECT_EQ(sqlite.database, QStringLiteral("SAMPLE"));
    EXPECT_EQ(map.driverFor(QStringLiteral("sqlite")), QStringLiteral("sqlite"));
    EXPECT_EQ(map.driverFor(QStringLiteral("db2")), QStringLiteral("odbc"));
}

TEST(DbProviderMapTest, DriverNamesAreConfigurableAndAFullStringWins)
{
    TDbProviderMap map;
    // Keys are the provider name followed by Driver and are matched whatever the case of the
    // provider; an empty value keeps the built-in name, as the second check shows.
    map.loadOdbcDriverNames({{QStringLiteral("DB2Driver"), QStringLiteral("DB2 CLI")},
                             {QStringLiteral("OracleDriver"), QString()},
                             {QStringLiteral("ReadBuffer"), QStringLiteral("50")}});
    EXPECT_EQ(map.odbcDriverName(QStringLiteral("db2")), QStringLiteral("DB2 CLI"));
    EXPECT_EQ(map.odbcDriverName(QStringLiteral("Oracle")), QStringLiteral("Oracle 21 ODBC driver"));
    EXPECT_TRUE(map.requestFor(settings("DB2")).connectString.startsWith(QStringLiteral("DRIVER={DB2 CLI};")));

    TDbConnectionSettings full = settings("DB2");
    // A connect string set in the settings is used exactly as given, and the server, database and
    // credential fields are not added to it.
    full.connectString = QStringLiteral("DSN=prod;UID=x");
    EXPECT_EQ(map.requestFor(full).connectString, QStringLiteral("DSN=prod;UID=x"));

    // The generic ODBC provider uses the database as the DSN name, so clearing it makes requestFor
    // throw, as does a provider name with no profile.
    TDbConnectionSettings dsn = settings("ODBC");
    EXPECT_TRUE(map.requestFor(dsn).connectString.startsWith(QStringLiteral("DSN=SAMPLE;")));
    dsn.database.clear();
    EXPECT_THROW(map.requestFor(dsn), AppException);
    EXPECT_THROW(map.requestFor(settings("Informix")), AppException);
}

TEST(DbProviderMapTest, ReadsDriverNamesFromTheOdbcSectionOfConfigIni)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile config(folder.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The file has another section before [odbc] and CRLF line ends; keys in the odbc section are
    // read whatever their case, with spaces around the equals sign trimmed.
    config.write("[DBRead]\r\nReadBuffer=100\r\n[odbc]\r\nOracleDriver = Oracle 19 ODBC driver\r\npostgresqldriver=PG ANSI\r\n");
    config.close();
    TDbProviderMap map;
    map.loadOdbcDriverNames(config.fileName());
    EXPECT_EQ(map.odbcDriverName(QStringLiteral("Oracle")), QStringLiteral("Oracle 19 ODBC driver"));
    EXPECT_EQ(map.odbcDriverName(QStringLiteral("PostgreSQL")), QStringLiteral("PG ANSI"));
    // A provider the file leaves out keeps its built-in driver name.
    EXPECT_EQ(map.odbcDriverName(QStringLiteral("DB2")), QStringLiteral("IBM DB2 ODBC DRIVER"));
    // Loading a file that does not exist leaves the names loaded earlier in place rather than
    // resetting them.
    map.loadOdbcDriverNames(folder.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(map.odbcDriverName(QStringLiteral("Oracle")), QStringLiteral("Oracle 19 ODBC driver"));
}

TEST(DbProviderMapTest, QuotesValuesThatWouldBreakTheConnectionString)
{
    // A value is braced when it holds a semicolon, a closing brace, an equals sign or leading or
    // trailing spaces; a closing brace inside is doubled, so a}b becomes {a}}b}.
    EXPECT_EQ(TDbProviderMap::quoteOdbcValue(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(TDbProviderMap::quoteOdbcValue(QStringLiteral("a;b")), QStringLiteral("{a;b}"));
    EXPECT_EQ(TDbProviderMap::quoteOdbcValue(QStringLiteral("a}b")), QStringLiteral("{a}}b}"));
    EXPECT_EQ(TDbProviderMap::quoteOdbcValue(QStringLiteral(" padded ")), QStringLiteral("{ padded }"));
    EXPECT_EQ(TDbProviderMap::quoteOdbcValue(QStringLiteral("k=v")), QStringLiteral("{k=v}"));
}

} // namespace
