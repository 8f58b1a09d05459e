// Session files run by the program itself through the batch files it
// writes: SQLite into SQLite, and SQLite into the PostgreSQL test server
// with the password kept encrypted in the session file. The kinds come
// from the DBType of the logon sections; the script's exit code is the
// program's.
#include "CliTestSupport.h"

#include "app/MyIniFile.h"
#include "cli/LogonBatchOptions.h"
#include "db/DBLogonOption.h"
#include "db/access/DbProviderMap.h"
#include "db_access/TestServers.h"
#include "support/PostgresTestServer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using namespace clitest;

struct TScriptRun
{
    int ExitCode = -1;
    bool Crashed = false;
    QString Out;
    QString Err;
};

class ExecutableSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        ASSERT_TRUE(QDir().mkpath(Home.filePath("config")));
        sessiontest::RegisterAllClasses();
        // The folder name holds a space, double quotes and $HOME, each of which the shell would
        // split or expand if the batch file did not quote it, so every run here also tests that
        // quoting.
        Folder = Home.filePath("nightly \"jobs\" $HOME");
        ASSERT_TRUE(QDir().mkpath(Folder));
        // Orders_a has one null amount and no null customer. Orders_b has null customers in rows
        // 11 and 13, which the target's not null column refuses.
        ExecuteOn(SourceDb(), "create table orders_a (id int, customer varchar(20), amount numeric(12,2));"
                              "insert into orders_a values (1, 'Ann', 10.5), (2, 'Bob', null), (3, 'Cid', 7);"
                              "create table orders_b (id int, customer varchar(20), amount numeric(12,2));"
                              "insert into orders_b values (11, null, 1), (12, 'Dee', 2), (13, null, 3)");
        // Because customer is not null here, only row 12 of orders_b can be written. That is why
        // the orders_b cases expect exactly one row.
        ExecuteOn(TargetDb(), "create table orders_copy (id int, customer varchar(20) not null, amount numeric(12,2))");
    }

    QString SourceDb() const { return Folder + "/source.db"; }
    QString TargetDb() const { return Folder + "/target.db"; }

    QProcessEnvironment Environment() const
    {
        // HOME and XDG_CONFIG_HOME point into the temporary home, so the child reads and writes
        // its configuration there. The display variables are removed so the child runs without a
        // display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", Home.path());
        environment.insert("XDG_CONFIG_HOME", Home.filePath("config"));
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        return environment;
    }

    // The session file, its logon sections and its batch file, as the
    // batch-file dialog writes them. Answers the batch file's options.
    std::unique_ptr<TLogonBatchOptions> BatchFor(const QString &name, const QString &sourceTable, int errorsToAllow,
                                                 const QString &targetKind = "Sqlite",
                                                 const QStringList &targetLogon = {},
                                                 const QString &destSchema = "main")
    {
        // Lines end in CRLF, like the ones the dialog writes. ErrorsToAllow is the number of
        // refused rows the run may tolerate.
        const QString session = Folder + "/" + name + ".uld";
        QFile out(session);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringList{"[Load]", "ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                              "SourceSchema=main", "SourceTable=" + sourceTable, "DestSchema=" + destSchema,
                              "DestTable=orders_copy", "LoadType=0",
                              QStringLiteral("ErrorsToAllow=%1").arg(errorsToAllow)}
                      .join("\r\n")
                      .toUtf8()
                  + "\r\n");
        out.close();
        // The options hold raw pointers to these two members. Each call replaces them, so a
        // returned options object is only usable until the next BatchFor call.
        m_source = TDBObjectFactory::CreateDBLogonOption("Sqlite");
        m_source->LoadFromParams({"database=" + SourceDb()});
        m_target = TDBObjectFactory::CreateDBLogonOption(targetKind);
        // With no target parameters, the target is the SQLite file from SetUp.
        m_target->LoadFromParams(targetLogon.isEmpty() ? QStringList{"database=" + TargetDb()} : targetLogon);
        auto options = std::make_unique<TLogonBatchOptions>();
        options->SourceLogonOption = m_source.get();
        options->TargetLogonOption = m_target.get();
        options->SessionFile = session;
        options->LogFile = Folder + "/" + name + ".log";
        options->BatchFile = Folder + "/" + name + ".sh";
        options->SetExeName(LB_EXECUTABLE);
        // Validate must pass before CreateBatchFile. The failure is an EXPECT, so the files are
        // still written and the test goes on to report what the run did.
        EXPECT_TRUE(options->Validate()) << options->ErrorMessage.toStdString();
        options->CreateBatchFile();
        return options;
    }

    // The script is started directly with no arguments, so it must be executable. If it does not
    // start, or does not finish within 600000 ms (ten minutes), it is killed and the default run
    // is returned, with exit code -1.
    TScriptRun RunScript(const QString &script) const
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.setWorkingDirectory(Home.path());
        process.start(script, {});
        TScriptRun run;
        if (!process.waitForStarted() || !process.waitForFinished(600000)) {
            ADD_FAILURE() << "did not run to its end: " << script.toStdString();
            process.kill();
            process.waitForFinished();
            return run;
        }
        // An exit by signal shows up as Crashed rather than as an exit code.
        run.Crashed = process.exitStatus() != QProcess::NormalExit;
        run.ExitCode = process.exitCode();
        run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.Err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    // RowsOf yields one "id|customer|amount" string per row, with <null> for a null value. The
    // rows are ordered by id so the comparison does not depend on insertion order.
    QStringList TargetRows() const { return RowsOf(TargetDb(), "select id, customer, amount from orders_copy order by id"); }

    // The temporary home is removed when the fixture is destroyed, taking Folder and both
    // databases with it.
    QTemporaryDir Home;
    QString Folder;
    std::unique_ptr<TDBLogonOption> m_source;
    std::unique_ptr<TDBLogonOption> m_target;
};

#ifndef Q_OS_WIN
// Shell batch files and signals exist only off Windows. For orders_b, two rows are refused: with 5
// allowed the program ends with 2, with 1 allowed it ends with 1, and the written rows and log are
// the same in both cases.
TEST_F(ExecutableSessionTest, TheBatchFileRunsItsSessionAndEndsWithTheRunsExitCode)
{
    struct TCase
    {
        const char *name;
        QString table;
        int errorsToAllow;
        int exitCode;
        QStringList rows;
        QString records;
    };
    const QList<TCase> cases = {
        {"all rows", "orders_a", 0, 0, {"1|Ann|10.5", "2|Bob|<null>", "3|Cid|7"}, "[T] 3 records    Elapsed: <t>"},
        {"rejected within the limit", "orders_b", 5, 2, {"12|Dee|2"},
         "[T] 1 records    Elapsed: <t>.  2 rows can not convert."},
        {"rejected beyond the limit", "orders_b", 1, 1, {"12|Dee|2"},
         "[T] 1 records    Elapsed: <t>.  2 rows can not convert."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The target table is shared by the cases, so it is emptied before each one.
        ExecuteOn(TargetDb(), "delete from orders_copy");
        // The case name, with its spaces turned into underscores, becomes the file names: for
        // example all_rows.uld, all_rows.log and all_rows.sh.
        const auto batch = BatchFor(QString::fromLatin1(c.name).replace(' ', '_'), c.table, c.errorsToAllow);
        const TScriptRun run = RunScript(batch->BatchFile);
        EXPECT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, c.exitCode) << run.Err.toStdString();
        EXPECT_EQ(TargetRows(), c.rows);
        // Time stamps are masked as [T] and elapsed times as <t>, so the lines can be compared
        // exactly.
        QStringList log = MaskElapsed(MaskedLogLines(batch->LogFile));
        // Refused rows are described in entries of their own.
        log.erase(std::remove_if(log.begin(), log.end(),
                                 [](const QString &entry) {
                                     return entry.startsWith("[T] Write Data Error")
                                            || entry.startsWith("[T] On record index");
                                 }),
                  log.end());
        // The Total Convert Records count equals the number of rows written: 3 for orders_a and 1
        // for orders_b.
        EXPECT_EQ(log, QStringList({"[T] [info]\t" + batch->SessionFile, "[T] Start Convert",
                                    "[T] From Table: <" + c.table + ">", "[T] To Table: <orders_copy>", c.records,
                                    QStringLiteral("[T] Total Convert Records: %1").arg(c.rows.size()),
                                    "[T] End Convert"}));
        // The summary on standard output.
        const QStringList out = run.Out.split('\n', Qt::SkipEmptyParts);
        // The second line begins with the source table, the target table and Success for exit code
        // 0. Any other exit code gives Partly, including 1.
        ASSERT_EQ(out.size(), 2) << run.Out.toStdString();
        EXPECT_TRUE(out[1].simplified().startsWith(
            QStringLiteral("%1 orders_copy %2 ").arg(c.table, c.exitCode == 0 ? "Success" : "Partly")))
            << out[1].toStdString();
    }
}

TEST_F(ExecutableSessionTest, ASignalStopsAWorkspaceWithThree)
{
    QString rows;
    // This builds 20000 rows so that the conversion runs long enough for the signal to arrive
    // mid-run. Index 0 gets no leading comma, so i=0 gives "(0, 'N0', 1)" and i=1 gives ",(1,
    // 'N1', 1)".
    for (int i = 0; i < 20000; ++i)
        rows += QStringLiteral("%1(%2, 'N%2', 1)").arg(i ? "," : "").arg(i);
    ExecuteOn(SourceDb(), "create table big (id int, customer varchar(20), amount numeric(12,2)); insert into big values "
                              + rows);
    const auto batch = BatchFor("big", "big", 0);
    const int sessions = 30;
    QStringList lines;
    // The workspace lists the same session 30 times, so an unstopped run would log 30 info lines.
    for (int i = 0; i < sessions; ++i)
        lines << batch->SessionFile;
    const QString workspace = Folder + "/all.lws";
    QFile file(workspace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join("\r\n") + "\r\n").toUtf8());
    file.close();

    QProcess process;
    process.setProcessEnvironment(Environment());
    // The program is started directly rather than through the batch file, so terminate reaches the
    // program itself.
    process.start(LB_EXECUTABLE, {"workspace=" + workspace, "session=" + batch->SessionFile, "logfile=" + batch->LogFile});
    ASSERT_TRUE(process.waitForStarted());
    // The first session has started converting.
    while (process.state() != QProcess::NotRunning
           && !MaskedLogLines(batch->LogFile).contains("[T] Start Convert"))
        QThread::msleep(10);
    // On Unix, terminate sends SIGTERM. A normal exit with code 3 means the program caught the
    // signal and ended itself.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(600000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 3);
    const QStringList log = MaskedLogLines(batch->LogFile);
    EXPECT_TRUE(log.contains("[T] [error]\tStopped by SIGTERM.")) << log.join('\n').toStdString();
    // Fewer than 30 session starts shows that the remaining sessions were skipped after the
    // signal.
    EXPECT_LT(log.count("[T] [info]\t" + batch->SessionFile), sessions) << "later sessions did not start";
}
#endif

// The target's password is in the session file only encrypted; the
// program deciphers it to log on to the server.
TEST_F(ExecutableSessionTest, ASessionIntoPostgreSQLLogsOnWithTheEncryptedPassword)
{
    // Without the server's environment variables the test does not run.
    LB_REQUIRE_SERVER_ENV(sessiontest::PostgresVariables());
    TDbConnection admin;
    PostgresTestServer::Configure(admin);
    admin.open();
    // Id128 gives 32 hex digits without braces. The first 12 make a schema name that runs sharing
    // the server do not collide on.
    const QString schema = "lb_cli_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const auto execute = [&admin](const QString &sql) {
        TDbScript script(&admin);
        script.setSql(sql);
        script.execute();
    };
    execute(QStringLiteral("create schema %1; create table %1.orders_copy (id int, customer varchar(20), amount "
                           "numeric(12,2))")
                .arg(schema));
    // The destructor drops the schema however the test leaves, including an ASSERT's early return.
    // It is declared after execute and schema, which it captures by reference, so it is destroyed
    // before them.
    struct TDropSchema {
        std::function<void()> drop;
        ~TDropSchema() { drop(); }
    } dropSchema{[&] { execute("drop schema if exists " + schema + " cascade"); }};

    const QString password = TTestServers::value("LB_PG_PASSWORD");
    // The schema is passed as destSchema, so the session file writes into the per-run schema.
    const auto batch = BatchFor("to_server", "orders_a", 0, "Postgres",
                                {"server=" + TTestServers::value("LB_PG_HOST"), "port=" + TTestServers::value("LB_PG_PORT"),
                                 "database=" + TTestServers::value("LB_PG_DATABASE"),
                                 "username=" + TTestServers::value("LB_PG_USER"), "password=" + password},
                                schema);
    QFile session(batch->SessionFile);
    ASSERT_TRUE(session.open(QIODevice::ReadOnly));
    // No value line in the session file may be the plain password.
    EXPECT_FALSE(QString::fromUtf8(session.readAll()).contains("=" + password + "\r\n"));
    EXPECT_EQ(TMyIniFile(batch->SessionFile).ReadString("TargetDB", "PasswordEncrypted", ""), "1");

    const TScriptRun run = RunScript(batch->BatchFile);
    EXPECT_EQ(run.ExitCode, 0) << MaskedLogLines(batch->LogFile).join('\n').toStdString();
    // Amount is not selected, so only the ids and customers are compared.
    EXPECT_EQ(RowsOn(admin, QStringLiteral("select id, customer from %1.orders_copy order by id").arg(schema)),
              QStringList({"1|Ann", "2|Bob", "3|Cid"}));
}

} // namespace
