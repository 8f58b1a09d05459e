// Logons with real passwords, against the PostgreSQL test server: a batch
// file's sections keep the password encrypted and the unattended run logs
// on with it; a wrong password fails the run with the server's reason.
#include "CliTestSupport.h"

#include "app/MyIniFile.h"
#include "app/ScopedEnvVar.h"
#include "cli/LogonBatchOptions.h"
#include "db/DBLogon.h"
#include "db/DBLogonOption.h"
#include "db/UserStoreSandbox.h"
#include "db/access/DbProviderMap.h"
#include "db_access/TestServers.h"
#include "support/PostgresTestServer.h"

#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using namespace clitest;

// Each test gets its own temporary folder (also set as HOME), a sandboxed user store, a uniquely
// named schema on the server holding an empty orders_copy table, and a SQLite source file with two
// rows.
class PostgresRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_SERVER_ENV(sessiontest::PostgresVariables());
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(Store.IsValid());
        sessiontest::RegisterAllClasses();
        // The provider map must know the ODBC driver before any PostgreSQL connection opens: both
        // Admin just below and the connections the run makes.
        TDbProviderMap::instance().setOdbcDriverName("PostgreSQL", TTestServers::value("LB_ODBC_PG_DRIVER"));
        // Sessions the run creates come from this fixture's factory. TearDown sets the factory
        // back to nullptr because the member is destroyed with the fixture.
        ConvertGlobalStore::SetSessionObjectFactory(&Sessions);
        PostgresTestServer::Configure(Admin);
        Admin.open();
        // A 12-character suffix from a UUID without braces keeps runs sharing one server apart.
        // TearDown drops the schema with cascade.
        Schema = "lb_cli_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // The copy table starts empty, so the count after the run holds only the copied rows.
        Execute(QStringLiteral("create schema %1; create table %1.orders_copy (id int, customer varchar(20), amount "
                               "numeric(12,2))")
                    .arg(Schema));
        // Two source rows, one with a null amount; the first test expects both to arrive, giving a
        // count of "2".
        ExecuteOn(SourceDb(), "create table orders_a (id int, customer varchar(20), amount numeric(12,2));"
                              "insert into orders_a values (1, 'Ann', 10.5), (2, 'Bob', null)");
    }

    void TearDown() override
    {
        // If SetUp returned early through a failed assertion, Admin never opened and there is no
        // schema to drop.
        if (Admin.connected())
            Execute(QStringLiteral("drop schema if exists %1 cascade").arg(Schema));
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
    }

    void Execute(const QString &sql)
    {
        TDbScript script(&Admin);
        script.setSql(sql);
        script.execute();
    }

    QString SourceDb() const { return Dir.filePath("source.db"); }
    QString LogFile() const { return Dir.filePath("run.log"); }

    // Logon parameters of the test server.
    static QStringList ServerLogon(const QString &password)
    {
        return {"server=" + TTestServers::value("LB_PG_HOST"), "port=" + TTestServers::value("LB_PG_PORT"),
                "database=" + TTestServers::value("LB_PG_DATABASE"), "username=" + TTestServers::value("LB_PG_USER"),
                "password=" + password};
    }

    // A table-to-table session from SQLite into the test schema, with the
    // logon sections a batch file writes.
    QString Session(const QString &targetPassword)
    {
        // The [Load] section is written with CRLF line ends. ErrorsToAllow=0 is part of it.
        const QString file = Dir.filePath("orders.uld");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringList{"[Load]", "ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                              "SourceSchema=main", "SourceTable=orders_a", "DestSchema=" + Schema,
                              "DestTable=orders_copy", "LoadType=0", "ErrorsToAllow=0"}
                      .join("\r\n")
                      .toUtf8()
                  + "\r\n");
        out.close();
        // The batch options keep raw pointers. The logon objects are owned here, so
        // CreateBatchFile has to run before this function returns.
        auto source = TDBObjectFactory::CreateDBLogonOption("Sqlite");
        source->LoadFromParams({"database=" + SourceDb()});
        auto target = TDBObjectFactory::CreateDBLogonOption("Postgres");
        target->LoadFromParams(ServerLogon(targetPassword));
        TLogonBatchOptions options;
        options.SourceLogonOption = source.get();
        options.TargetLogonOption = target.get();
        options.SessionFile = file;
        options.LogFile = LogFile();
        options.BatchFile = Dir.filePath("orders.sh");
        // Besides the script at orders.sh, this writes the SourceDB and TargetDB sections into the
        // session file. The tests read those sections back from the file.
        options.CreateBatchFile();
        return file;
    }

    UserStoreSandbox Store;
    QTemporaryDir Dir;
    // Members initialize in declaration order, and this initializer reads Dir.path(), so Dir has
    // to stay declared above Home.
    ScopedEnvVar Home{"HOME", QFile::encodeName(Dir.path())};
    TDBToDBSessionObjectFactory Sessions;
    TDbConnection Admin;
    QString Schema;
};

TEST_F(PostgresRunTest, TheEncryptedPasswordOfTheTargetSectionLogsOnAndTheRowsArrive)
{
    const QString password = TTestServers::value("LB_PG_PASSWORD");
    const QString session = Session(password);
    QFile file(session);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The plain password must not appear as a password value anywhere in the file, in any letter
    // case.
    EXPECT_FALSE(text.contains("password=" + password, Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(TMyIniFile(session).ReadString("TargetDB", "PasswordEncrypted", ""), "1");
    EXPECT_NE(TMyIniFile(session).ReadString("TargetDB", "Password", ""), password);

    TCliSide source(true, "Sqlite");
    TCliSide target(false, "Postgres");
    // The run happens in this process, with recording sides standing in for the source and the
    // target.
    const TRunResult run = RunProcessor({"session=" + session, "logfile=" + LogFile()}, &source, &target, &Sessions);
    EXPECT_EQ(run.ExitCode, AppExitCode::Success) << MaskedLogLines(LogFile()).join('\n').toStdString();
    // The target logon ends up holding the decrypted password, so the encrypted section value was
    // read back correctly.
    EXPECT_EQ(target.Factory.GetLogon()->GetLogonOption()->Password, password);
    TDbQuery query(&Admin);
    query.setSql(QStringLiteral("select count(*) from %1.orders_copy").arg(Schema));
    query.open();
    // Both rows arrive, including the one whose amount is null.
    EXPECT_EQ(query.text(0), "2");
    const QStringList log = MaskedLogLines(LogFile());
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), "[T] [info]\t" + session);
    EXPECT_EQ(log.last(), "[T] End Convert");
}

TEST_F(PostgresRunTest, AWrongPasswordFailsTheLogonWithTheServersReason)
{
    // The same wrong password is given once as command parameters and once as session sections.
    // The two cases differ only in the "cmd" or "ini" word of the error line.
    struct TCase
    {
        const char *title;
        bool bySections;
        QString prefix;
    };
    const QString database = TTestServers::value("LB_PG_DATABASE");
    const QList<TCase> cases = {
        {"parameters", false, "[T] [error]\tCan not via cmd login database "},
        {"sections", true, "[T] [error]\tCan not via ini login database "},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.title);
        // Each case removes the log first, so the single-line check sees only this case's output.
        QFile::remove(LogFile());
        TCliSide source(true, "Postgres");
        TCliSide target(false, "Postgres");
        QStringList arguments = {"logfile=" + LogFile()};
        if (c.bySections) {
            const QString session = Session("wrong password");
            // Both sides of their own kind: the source reads the target's.
            TMyIniFile ini(session);
            ini.EraseSection("SourceDB");
            // section('=', 1) keeps everything after the first '=', so a value that itself
            // contains '=' is copied whole.
            for (const QString &line : ini.ReadSectionValues("TargetDB"))
                ini.WriteString("SourceDB", line.section('=', 0, 0), line.section('=', 1));
            arguments << "session=" + session;
        } else {
            arguments << ServerLogon("wrong password") << "workspace=" + Dir.filePath("none.lws");
        }
        const TRunResult run = RunProcessor(arguments, &source, &target, &Sessions);
        EXPECT_EQ(run.ExitCode, AppExitCode::Failed);
        const QStringList log = MaskedLogLines(LogFile());
        // The failed logon ends the run before anything else is logged.
        ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
        EXPECT_TRUE(log[0].startsWith(c.prefix)) << log[0].toStdString();
        EXPECT_TRUE(log[0].contains("password authentication failed")) << log[0].toStdString();
        // The target side never connects when the logon fails.
        EXPECT_FALSE(target.Connection().connected());
    }
}

} // namespace
