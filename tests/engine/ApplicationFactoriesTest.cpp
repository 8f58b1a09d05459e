// The application with the real factories: both sides get their kind's
// database object factory and a convert factory bound to its connection,
// and the system information shows the version of a connected side.
#include "app/ErrorReporter.h"
#include "app/Lumenbridge.h"
#include "app/MyIniFile.h"
#include "app/Settings.h"
#include "db/DBClassInit.h"
#include "db/DBLogon.h"
#include "db/DBLogonOption.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "db/UniConnection.h"
#include "db/UserStoreSandbox.h"
#include "db_access/TestServers.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/DBConvertObjectFactoryStore.h"
#include "engine/EngineClassInit.h"
#include "schema/SchemaClassInit.h"
#include "support/PostgresTestServer.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Keeps every error report the application would show, so a test can assert that building the
// application reported nothing.
class TRecordingReporter : public IErrorReporter
{
public:
    void ShowErrorReport(const QString &message) override { Reports << message; }
    QStringList Reports;
};

// The program with PostgreSQL as its source, to see a connected side.
class TPostgresToOracle : public TLumenbridge
{
public:
    // The kind pair decides which database kinds the two sides get; this one makes the source
    // PostgreSQL.
    QString KindPair() const override { return QStringLiteral("PostgresToOracle"); }

    static TPostgresToOracle *Create()
    {
        auto app = std::make_unique<TPostgresToOracle>();
        // AfterConstruction runs only once the object is complete, so the virtual KindPair call
        // reaches this override. The unique_ptr frees the object if that step throws, and release
        // hands back a raw pointer that is not deleted here.
        app->AfterConstruction();
        return app.release();
    }
};

class ApplicationFactoriesTest : public ::testing::Test
{
protected:
    // The class registrations and the reporter are set before any application is built, so
    // construction errors land in Reporter.
    void SetUp() override
    {
        ASSERT_TRUE(m_sandbox.IsValid());
        RegisterDBClasses();
        RegisterSchemaClasses();
        RegisterEngineClasses();
        SetErrorReporter(&Reporter);
    }

    void TearDown() override
    {
        // Each test builds its own application, and this deletes it. The reporter is cleared so
        // nothing writes to this fixture's Reporter after it is gone.
        delete TApp::InstanceOrNull();
        SetErrorReporter(nullptr);
    }

    // The information texts join their lines with CRLF, so the line count shows whether a version
    // line was added.
    static QStringList Lines(const QString &text) { return text.split(QStringLiteral("\r\n")); }

    TRecordingReporter Reporter;

private:
    UserStoreSandbox m_sandbox;
};

TEST_F(ApplicationFactoriesTest, EachSideGetsItsKindsFactoriesOnOneConnection)
{
    // GetInstance builds the default application on first use; the next line checks that it
    // reported no error.
    TLumenbridge *app = TLumenbridge::GetInstance();
    ASSERT_TRUE(Reporter.Reports.isEmpty()) << Reporter.Reports.join("\n").toStdString();

    TDBObjectFactory *source = DBObjectFactoryStore::SourceDBObjectFactory();
    TDBObjectFactory *dest = DBObjectFactoryStore::DestDBObjectFactory();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(dest, nullptr);
    EXPECT_EQ(source, app->SourceDBObjectFactory());
    EXPECT_EQ(source->GetKindName(), "DB2");
    EXPECT_EQ(dest->GetKindName(), "Oracle");
    // Each side has its own connection, and each side's convert factory shares that side's
    // connection.
    EXPECT_NE(source->GetConnection(), dest->GetConnection());

    TDBConvertObjectFactory *sourceConvert = DBConvertObjectFactoryStore::SourceConvertObjectFactory();
    TDBConvertObjectFactory *destConvert = DBConvertObjectFactoryStore::DestConvertObjectFactory();
    ASSERT_NE(sourceConvert, nullptr);
    ASSERT_NE(destConvert, nullptr);
    EXPECT_EQ(sourceConvert->GetConnection(), source->GetConnection());
    EXPECT_EQ(destConvert->GetConnection(), dest->GetConnection());
    EXPECT_EQ(sourceConvert->ReaderClassName(), "UDB2Reader.TDB2Reader");
    EXPECT_EQ(destConvert->WriterClassName(), "UOracleWriter.TOracleWriter");

    EXPECT_EQ(app->GetSourceLogonOption(), source->GetLogon()->GetLogonOption());
    EXPECT_EQ(app->GetDestLogonOption()->ClassName(), "TOracleDBLogonOption");

    QString info;
    app->GetSystemInfo(info);
    // With neither side connected there are three lines and no version line.
    EXPECT_EQ(Lines(info).size(), 3) << info.toStdString();
    app->GetSourceDBInfo(info);
    EXPECT_EQ(info, "");
}

TEST_F(ApplicationFactoriesTest, SystemInformationShowsTheVersionOfAConnectedSide)
{
    LB_REQUIRE_SERVER_ENV((PostgresTestServer::Variables()));
    // The ODBC driver name is written to the configuration file before the application is built
    // and logs on.
    TMyIniFile(Settings::ConfigFile())
        .WriteString(QStringLiteral("ODBC"), QStringLiteral("PostgreSQLDriver"), TTestServers::value("LB_ODBC_PG_DRIVER"));
    TPostgresToOracle *app = TPostgresToOracle::Create();
    TDBLogon *logon = DBObjectFactoryStore::SourceDBObjectFactory()->GetLogon();
    // Logs the source side on directly; without a connection there is no version to compare, so
    // the test stops.
    ASSERT_TRUE(logon->LogonByParams(PostgresTestServer::LogonParams()));
    const QString version = logon->GetConnection().serverVersion();
    ASSERT_FALSE(version.isEmpty());

    QString info;
    app->GetSystemInfo(info);
    const QStringList lines = Lines(info);
    // A connected source adds a fourth line, and it carries that side's server version.
    ASSERT_EQ(lines.size(), 4) << info.toStdString();
    EXPECT_EQ(lines.last(), "Source DB Version: " + version);
    app->GetSourceDBInfo(info);
    // The destination is not connected, so its information stays empty.
    EXPECT_EQ(info, "DB Type: PostgreSQL\r\nVersion: " + version);
    app->GetDestDBInfo(info);
    EXPECT_EQ(info, "");

    // After Disconnect the version line is gone again, so the system information follows the live
    // connection on each call.
    logon->Disconnect();
    app->GetSystemInfo(info);
    EXPECT_EQ(Lines(info).size(), 3);
}

} // namespace
