// The database object factory: one per side, owning its logon, dictionary
// and executor on one connection, and creating every kind-specific object
// by kind and role name.
#include "app/DBGlobalStore.h"
#include "app/RttiUtil.h"
#include "db/DBDictionary.h"
#include "db/DBHelper.h"
#include "db/DBLogon.h"
#include "db/DBLogonOption.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "db/UniConnection.h"
#include "db/UniSqlExecutor.h"
#include "db/logon/LogonFixture.h"
#include "db/postgres/PostgreSQLUniProvider.h"
#include "db/postgres/PostgresDBHelper.h"
#include "db/postgres/PostgresDBLogonOption.h"
#include "support/ErrorOf.h"

#include <QRegularExpression>
#include <functional>

namespace {

// Adds nothing to LogonFixture, whose SetUp registers the database classes, checks the sandbox and
// remembers the ODBC driver names that TearDown puts back.
class DBObjectFactoryTest : public LogonFixture
{
};

// A factory built with a kind name binds at once. Its logon, dictionary, helper and executor all
// share the one connection it returns. Each role class is the prefix plus the role, so "DB2"
// yields TDB2DBDictionary, TDB2DBHelper and TDB2DBLogonOption. The kind name is also its
// description. A factory that never logged on reports no connection and an empty server version.
TEST_F(DBObjectFactoryTest, EachKindsFactoryOwnsLogonDictionaryAndExecutorOnOneConnection)
{
    // Each pair is a kind name and the class prefix its role objects carry, e.g. "Oracle" with
    // "TOracle" gives "TOracleDBDictionary".
    const QList<QPair<QString, QString>> kinds = {{"DB2", "TDB2"}, {"Oracle", "TOracle"}};
    for (const auto &[kind, prefix] : kinds) {
        TDBObjectFactory factory(kind);
        TUniConnection *connection = factory.GetConnection();
        ASSERT_NE(connection, nullptr);
        EXPECT_EQ(factory.GetKindName(), kind);
        EXPECT_EQ(factory.KindName(), kind);
        EXPECT_EQ(factory.KindDescription(), kind);
        // The logon hands out its connection by reference, so addresses are compared to prove it
        // is the factory's own object.
        EXPECT_EQ(&factory.GetLogon()->GetConnection(), connection);
        EXPECT_EQ(factory.GetDictionary()->ClassName(), prefix + "DBDictionary");
        EXPECT_EQ(factory.GetDictionary()->GetConnection(), connection);
        EXPECT_EQ(factory.GetDictionary()->GetHelper()->ClassName(), prefix + "DBHelper");
        // GetSqlExecutor returns the base type; the cast proves it is a TUniSqlExecutor, and
        // ASSERT_NE stops the test before a null executor is dereferenced.
        auto *executor = dynamic_cast<TUniSqlExecutor *>(factory.GetSqlExecutor());
        ASSERT_NE(executor, nullptr);
        EXPECT_EQ(executor->GetConnection(), connection);
        // The factory's logon option is the very object the logon holds, not a second copy.
        EXPECT_EQ(factory.LogonOption(), factory.GetLogon()->GetLogonOption());
        EXPECT_EQ(factory.LogonOption()->ClassName(), prefix + "DBLogonOption");
        // Connection() returns the same connection seen as a TObject pointer.
        EXPECT_EQ(factory.Connection(), static_cast<TObject *>(connection));
        EXPECT_FALSE(factory.IsConnected());
        EXPECT_EQ(factory.ServerVersion(), "");
    }
}

// The static creators pick a class from the kind and role name. CreateConnection maps kind names
// to provider names: "Postgres" to "PostgreSQL", "sqlite3" to "SQLite". The logon option for
// "PostgreSQL" is TPostgresDBLogonOption, so that kind's class prefix is "Postgres".
TEST_F(DBObjectFactoryTest, RoleObjectsComeFromKindAndRoleName)
{
    // Each case is a lambda so that its object is created, read and dropped inside its own check.
    const QList<QPair<std::function<QString()>, QString>> cases = {
        {[] { return TDBObjectFactory::CreateDBHelper("DB2")->ClassName(); }, "TDB2DBHelper"},
        {[] { return TDBObjectFactory::CreateDBHelper("Oracle")->ClassName(); }, "TOracleDBHelper"},
        {[] { return TDBObjectFactory::CreateDBLogonOption("DB2")->ClassName(); }, "TDB2DBLogonOption"},
        {[] { return TDBObjectFactory::CreateDBLogonOption("Oracle")->ClassName(); }, "TOracleDBLogonOption"},
        {[] { return TDBObjectFactory::CreateDBLogonOption("PostgreSQL")->ClassName(); }, "TPostgresDBLogonOption"},
        {[] { return TDBObjectFactory::CreateConnection("DB2")->providerName(); }, "DB2"},
        {[] { return TDBObjectFactory::CreateConnection("Postgres")->providerName(); }, "PostgreSQL"},
        {[] { return TDBObjectFactory::CreateConnection("Microsoft SQL Server")->providerName(); }, "SQL Server"},
        {[] { return TDBObjectFactory::CreateConnection("sqlite3")->providerName(); }, "SQLite"},
    };
    for (const auto &[create, expected] : cases)
        EXPECT_EQ(create(), expected);

    auto connection = TDBObjectFactory::CreateConnection("Oracle");
    EXPECT_FALSE(connection->loginPrompt());
    // The dictionary class comes from the connection passed in. Declared after the connection, the
    // dictionary is destroyed first, so the pointer it holds never outlives the connection.
    auto dictionary = TDBObjectFactory::CreateDictionary(connection.get());
    EXPECT_EQ(dictionary->ClassName(), "TOracleDBDictionary");
    EXPECT_EQ(dictionary->GetConnection(), connection.get());
}

// The class is looked up as "U<kind><role>.T<kind><role>", and a failed lookup quotes that whole
// name, e.g. "UInformixDBHelper.TInformixDBHelper".
TEST_F(DBObjectFactoryTest, RoleErrorsNameTheClass)
{
    EXPECT_EQ(ErrorOf([] { TDBObjectFactory::CreateDBHelper("Informix"); }),
              "Can not find class type: UInformixDBHelper.TInformixDBHelper");
    EXPECT_EQ(ErrorOf([] { TDBObjectFactory::CreateLogonForm("DB2"); }),
              "Can not find class type: UDB2LogonForm.TDB2LogonForm");

    // A helper registered under a logon option's name lets the lookup succeed, so the cast to
    // TDBLogonOption is what fails; the message names the real type.
    TRttiUtil::RegisterType<TPostgresDBHelper>(QStringLiteral("UMisfitDBLogonOption.TMisfitDBLogonOption"));
    EXPECT_EQ(ErrorOf([] { TDBObjectFactory::CreateDBLogonOption("Misfit"); }),
              "Cast Error: TObject to TDBLogonOption, Real type: TPostgresDBHelper");
    TRttiUtil::RegisterType<TPostgresDBHelper>(QStringLiteral("UMisfitDBDictionary.TMisfitDBDictionary"));
    // With no kind to pass, CreateDictionary builds its lookup name from the provider name:
    // "Misfit" leads to "UMisfitDBDictionary.TMisfitDBDictionary".
    TUniConnection connection;
    connection.setProviderName(QStringLiteral("Misfit"));
    EXPECT_EQ(ErrorOf([&] { TDBObjectFactory::CreateDictionary(&connection); }),
              "Cast Error: TObject to TDBDictionary, Real type: TPostgresDBHelper");
    // Both registrations are removed so the misfit classes stay out of later tests.
    TRttiUtil::Unregister(QStringLiteral("UMisfitDBLogonOption.TMisfitDBLogonOption"));
    TRttiUtil::Unregister(QStringLiteral("UMisfitDBDictionary.TMisfitDBDictionary"));
}

// An InitForKind that fails part-way leaves the factory unbound, with no logon, connection, option
// or kind name. The same factory can still be bound once, and a second binding is refused.
TEST_F(DBObjectFactoryTest, FailedBindingKeepsNothingAndBindingHappensOnce)
{
    // A kind with a provider and a logon option but no dictionary.
    TRttiUtil::RegisterComponent<TPostgreSQLUniProvider>(QStringLiteral("HalfwayUniProvider.THalfwayUniProvider"));
    // The provider and the logon option are found, so binding goes on until the dictionary lookup,
    // which fails.
    TRttiUtil::RegisterType<TPostgresDBLogonOption>(QStringLiteral("UHalfwayDBLogonOption.THalfwayDBLogonOption"));
    TDBObjectFactory factory;
    EXPECT_EQ(ErrorOf([&] { factory.InitForKind("Halfway"); }),
              "Can not find class type: UHalfwayDBDictionary.THalfwayDBDictionary");
    EXPECT_EQ(factory.GetLogon(), nullptr);
    EXPECT_EQ(factory.GetConnection(), nullptr);
    EXPECT_EQ(factory.LogonOption(), nullptr);
    EXPECT_EQ(factory.GetKindName(), "");
    EXPECT_FALSE(factory.IsConnected());
    TRttiUtil::Unregister(QStringLiteral("HalfwayUniProvider.THalfwayUniProvider"));
    TRttiUtil::Unregister(QStringLiteral("UHalfwayDBLogonOption.THalfwayDBLogonOption"));

    factory.InitForKind("DB2");
    EXPECT_EQ(factory.GetKindName(), "DB2");
    TUniConnection *connection = factory.GetConnection();
    // The refusal names the kind already bound, and the connection pointer stays the one from the
    // DB2 binding.
    EXPECT_EQ(ErrorOf([&] { factory.InitForKind("Oracle"); }),
              "TDBObjectFactory.InitForKind: the factory is bound to the kind DB2 already");
    EXPECT_EQ(factory.GetConnection(), connection);
}

// Created by service name, the factory is seen through IAppDBObjectFactory. After the global store
// takes it as the source, DBObjectFactoryStore returns the same object typed as TDBObjectFactory.
TEST_F(DBObjectFactoryTest, ApplicationCreatesItByServiceNameAndReadsItTyped)
{
    auto created = TRttiUtil::CreateAs<IAppDBObjectFactory>(AppServiceNames::DBObjectFactory);
    created->InitForKind(QStringLiteral("Oracle"));
    auto *factory = dynamic_cast<TDBObjectFactory *>(created.get());
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetLogon()->GetKindName(), "Oracle");

    DBGlobalStore::SetSourceDBObjectFactory(created.get());
    DBGlobalStore::SetDestDBObjectFactory(nullptr);
    EXPECT_EQ(DBObjectFactoryStore::SourceDBObjectFactory(), factory);
    EXPECT_EQ(DBObjectFactoryStore::DestDBObjectFactory(), nullptr);
    // Clears the global source before `created` is destroyed at the end of the test, so the store
    // holds no dangling pointer.
    DBGlobalStore::SetSourceDBObjectFactory(nullptr);
}

// LB_REQUIRE_POSTGRES skips without the test server's variables and names its ODBC driver. The
// logon then reads the server settings from an ini section written into the sandbox.
TEST_F(DBObjectFactoryTest, ConnectedSideReportsItsServerAndServesDictionaryAndExecutor)
{
    LB_REQUIRE_POSTGRES();
    TDBObjectFactory factory(QStringLiteral("Postgres"));
    ASSERT_TRUE(factory.GetLogon()->LogonByIni(WriteIni(QStringLiteral("SourceDB"), PostgresSection()),
                                               QStringLiteral("SourceDB")));
    EXPECT_TRUE(factory.IsConnected());
    // The version must start with digits, a dot and a digit, as in "16.2"; the streamed text shows
    // the version when it does not match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d")).match(factory.ServerVersion()).hasMatch())
        << factory.ServerVersion().toStdString();

    // One Execute call runs both statements. A temporary table keeps the probe out of the
    // database's lasting schema.
    ASSERT_TRUE(factory.GetSqlExecutor()->Execute(
        QStringLiteral("create temporary table lb_factory_probe (id integer, name varchar(10));\n"
                       "insert into lb_factory_probe values (1, 'one');")));
    // The dictionary reads the probe table's fields through the factory's connection, in column
    // order.
    EXPECT_EQ(factory.GetDictionary()->GetFieldNames(QString(), QStringLiteral("lb_factory_probe")),
              QStringList({"id", "name"}));

    // After Disconnect, the factory reports no connection and an empty server version again.
    factory.GetLogon()->Disconnect();
    EXPECT_FALSE(factory.IsConnected());
    EXPECT_EQ(factory.ServerVersion(), "");
}

} // namespace
