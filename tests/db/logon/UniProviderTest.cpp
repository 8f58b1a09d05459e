// The provider of each kind: found by name like the other kind classes, and
// the ODBC connection strings its connections get for the IBM CLI/ODBC and
// Oracle ODBC drivers.
#include "db/UniConnection.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/db2/DB2UniProvider.h"
#include "db/logon/LogonFixture.h"
#include "db/oracle/OracleDBLogonOption.h"
#include "db/oracle/OracleUniProvider.h"

#include <QObject>

// A component registered where a provider is expected.
class TNotAProvider : public QObject
{
public:
    using QObject::QObject;
};

namespace {

// The tests run with LogonFixture's setup as it is and add nothing of their own.
class UniProviderTest : public LogonFixture
{
};

// Turns a provider creation into text: the AppException message when the factory refuses the kind,
// or "created" when it succeeds. One EXPECT_EQ can then check the exact refusal, and the created
// provider is discarded.
QString CreationError(const QString &kind)
{
    try {
        TUniProvider::CreateForKind(kind);
    } catch (const AppException &e) {
        return e.message();
    }
    return QStringLiteral("created");
}

// The mapping is more than a fixed prefix: "Postgres" and "PostgreSQL" both give the PostgreSQL
// provider, and spellings such as "Mysql" or "sqlite" come out in the provider's own
// capitalisation. Only names are built here, no class is created.
TEST_F(UniProviderTest, ClassNameSpellsTheProviderOfTheKind)
{
    const QList<QPair<QString, QString>> cases = {
        {"DB2", "DB2UniProvider.TDB2UniProvider"},
        {"Oracle", "OracleUniProvider.TOracleUniProvider"},
        {"Postgres", "PostgreSQLUniProvider.TPostgreSQLUniProvider"},
        {"PostgreSQL", "PostgreSQLUniProvider.TPostgreSQLUniProvider"},
        {"Mysql", "MySQLUniProvider.TMySQLUniProvider"},
        {"SQL Server", "SQLServerUniProvider.TSQLServerUniProvider"},
        {"sqlite", "SQLiteUniProvider.TSQLiteUniProvider"},
        {"Dbf", "DBFUniProvider.TDBFUniProvider"},
    };
    // The kind is streamed into the failure message, so a mismatch names the row that failed.
    for (const auto &[kind, expected] : cases)
        EXPECT_EQ(TUniProvider::QualifiedClassName(kind), expected) << kind.toStdString();
}

TEST_F(UniProviderTest, CreatesTheKindsProviderByName)
{
    // The kind is resolved through its qualified class name and created. The smart pointer owns
    // the result, which the parent check shows has no Qt parent.
    auto db2 = TUniProvider::CreateForKind(QStringLiteral("DB2"));
    EXPECT_NE(dynamic_cast<TDB2UniProvider *>(db2.get()), nullptr);
    EXPECT_EQ(db2->GetProviderName(), "DB2");
    EXPECT_EQ(db2->parent(), nullptr);
    auto oracle = TUniProvider::CreateForKind(QStringLiteral("Oracle"));
    EXPECT_NE(dynamic_cast<TOracleUniProvider *>(oracle.get()), nullptr);
    EXPECT_EQ(oracle->GetDriverName(), "odbc");
}

TEST_F(UniProviderTest, UnknownOrWrongProviderClassIsRefused)
{
    // An unregistered kind fails at the lookup, and the message carries the class name derived
    // from the kind.
    EXPECT_EQ(CreationError(QStringLiteral("Informix")),
              "Can not find class type: InformixUniProvider.TInformixUniProvider");

    // A registered class that is not a provider passes the lookup but fails the cast, so the
    // message names its real type. It is unregistered afterwards so no stray kind reaches other
    // tests; EXPECT_EQ does not abort, so this line still runs on a mismatch.
    TRttiUtil::RegisterComponent<TNotAProvider>(QStringLiteral("MisfitUniProvider.TMisfitUniProvider"));
    EXPECT_EQ(CreationError(QStringLiteral("Misfit")),
              "Cast Error: TComponent to TUniProvider, Real type: TNotAProvider");
    TRttiUtil::Unregister(QStringLiteral("MisfitUniProvider.TMisfitUniProvider"));
}

TEST_F(UniProviderTest, DB2ConnectionStringIsForTheIbmCliDriver)
{
    TDB2DBLogonOption option;
    option.Hostname = QStringLiteral("db2.example");
    option.Port = QStringLiteral("50000");
    option.Database = QStringLiteral("SAMPLE");
    option.Username = QStringLiteral("db2inst1");
    // The semicolon makes the provider brace the value as {pa;ss} in the string below. The other
    // values are written bare.
    option.Password = QStringLiteral("pa;ss");
    TUniConnection connection;
    // BuildConnectString reads the connection, not the option, so the option must be assigned
    // first.
    option.AssignToConnection(connection);

    TDB2UniProvider provider;
    EXPECT_EQ(provider.GetOdbcDriverName(), "IBM DB2 ODBC DRIVER");
    // The attribute order is fixed, and PROTOCOL=TCPIP appears although no protocol was set on the
    // option.
    EXPECT_EQ(provider.BuildConnectString(connection),
              "DRIVER={IBM DB2 ODBC DRIVER};DATABASE=SAMPLE;HOSTNAME=db2.example;PORT=50000;PROTOCOL=TCPIP;"
              "UID=db2inst1;PWD={pa;ss};");
}

TEST_F(UniProviderTest, OracleConnectionStringNamesTheServiceOrTheAlias)
{
    TOracleDBLogonOption option;
    option.Username = QStringLiteral("scott");
    option.Password = QStringLiteral("tiger");
    option.Protocol = QStringLiteral("TCP/IP Connect");
    option.Server = QStringLiteral("ora.example");
    option.Port = QStringLiteral("1521");
    option.Database = QStringLiteral("ORCL");
    TUniConnection connection;
    option.AssignToConnection(connection);
    TOracleUniProvider provider;
    // With TCP/IP Connect, DBQ is built as server:port/database.
    EXPECT_EQ(provider.BuildConnectString(connection),
              "DRIVER={Oracle 21 ODBC driver};DBQ=ora.example:1521/ORCL;UID=scott;PWD=tiger;");

    // With OCI Connect, the database value alone becomes DBQ and server and port are left out.
    // Reassigning overwrites the connection's earlier values.
    option.Protocol = QStringLiteral("OCI Connect");
    option.Database = QStringLiteral("SALES.EXAMPLE.COM");
    option.AssignToConnection(connection);
    EXPECT_EQ(provider.BuildConnectString(connection),
              "DRIVER={Oracle 21 ODBC driver};DBQ=SALES.EXAMPLE.COM;UID=scott;PWD=tiger;");
}

TEST_F(UniProviderTest, ConfigIniNamesTheOdbcDriverOfAProvider)
{
    TDB2UniProvider db2;
    TOracleUniProvider oracle;
    db2.ApplyConfiguredDriver(Settings::ConfigFile()); // no file yet: defaults stay
    EXPECT_EQ(db2.GetOdbcDriverName(), "IBM DB2 ODBC DRIVER");

    // The configured name is trimmed of surrounding spaces. An empty value is ignored and the
    // default stays, as the Oracle check below shows.
    ConfigureOdbcDriver(QStringLiteral("DB2Driver"), QStringLiteral("  DB2 CLI 11.5  "));
    ConfigureOdbcDriver(QStringLiteral("OracleDriver"), QString());
    db2.ApplyConfiguredDriver(Settings::ConfigFile());
    oracle.ApplyConfiguredDriver(Settings::ConfigFile());
    EXPECT_EQ(db2.GetOdbcDriverName(), "DB2 CLI 11.5");
    EXPECT_EQ(oracle.GetOdbcDriverName(), "Oracle 21 ODBC driver");

    TUniConnection connection;
    connection.setDatabase(QStringLiteral("SAMPLE"));
    // DRIVER takes the configured name, even when the connection has only a database set.
    EXPECT_TRUE(db2.BuildConnectString(connection).startsWith("DRIVER={DB2 CLI 11.5};DATABASE=SAMPLE;"));
}

} // namespace
