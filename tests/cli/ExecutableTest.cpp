// The program itself, started as a child process with a home folder of its
// own: usage and version, failing runs with their log lines and exit codes,
// a generated batch file executed for real, and SQL files run on both
// sides through the real ODBC drivers.
#include "CliTestSupport.h"

#include "app/MyIniFile.h"
#include "cli/BatchFileText.h"
#include "cli/CmdLineHelp.h"
#include "cli/LogonBatchOptions.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/oracle/OracleDBLogonOption.h"
#include "db/access/DbProviderMap.h"
#include "db_access/TestServers.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using namespace clitest;

// ExitCode -1 and Crashed false remain when the program did not start or did not finish in time.
struct TProgramRun
{
    int ExitCode = -1;
    bool Crashed = false;
    QString Out;
    QString Err;
};

class ExecutableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        // Without the built executable every test would fail for an unrelated reason, so SetUp
        // stops here first.
        ASSERT_TRUE(QFileInfo(LB_EXECUTABLE).isExecutable()) << LB_EXECUTABLE;
        ASSERT_TRUE(QDir().mkpath(ConfigFolder()));
    }

    // This is under the XDG_CONFIG_HOME set in Environment, so the configuration stays inside the
    // temporary home.
    QString ConfigFolder() const { return Home.filePath("config/Lumenbridge"); }
    QString Log() const { return Home.filePath("run.log"); }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", Home.path());
        environment.insert("XDG_CONFIG_HOME", Home.filePath("config"));
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        return environment;
    }

    // The program may be the executable or a batch file it wrote. A run that does not start or
    // does not finish within ten minutes is killed and reported as a failure.
    TProgramRun Start(const QString &program, const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.setWorkingDirectory(Home.path());
        process.start(program, arguments);
        TProgramRun run;
        if (!process.waitForStarted() || !process.waitForFinished(600000)) {
            ADD_FAILURE() << "did not run to its end: " << program.toStdString();
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.Crashed = process.exitStatus() != QProcess::NormalExit;
        run.ExitCode = process.exitCode();
        run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.Err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    TProgramRun RunProgram(const QStringList &arguments) const { return Start(LB_EXECUTABLE, arguments); }

    // Files the run left in the home folder, apart from the configuration.
    QStringList FilesLeft() const
    {
        // The QDir::Files filter leaves out directories, so only plain files at the top of home
        // count, such as run.log.
        QStringList files = QDir(Home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        return files;
    }

    QTemporaryDir Home;
};

TEST_F(ExecutableTest, HelpAndVersionPrintAndEndWithZero)
{
    const TProgramRun version = RunProgram({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // The output must be exactly the name, the expected version and one newline.
    EXPECT_EQ(version.Out, QStringLiteral("Lumenbridge %1\n").arg(LB_EXPECTED_VERSION));
    EXPECT_TRUE(version.Err.isEmpty()) << version.Err.toStdString();

    // The second argument list checks that --help wins even when other parameters are given.
    for (const QStringList &arguments : {QStringList{"--help"}, QStringList{"session=x.uld", "--help"}}) {
        const TProgramRun help = RunProgram(arguments);
        EXPECT_FALSE(help.Crashed);
        EXPECT_EQ(help.ExitCode, 0);
        EXPECT_TRUE(help.Out.startsWith("Usage: lumenbridge ")) << help.Out.toStdString();
        // The help lists each exit code 0 to 3 on a line of its own, indented by two spaces.
        for (const QString code : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "})
            EXPECT_TRUE(help.Out.contains(code)) << code.toStdString();
        // The logon parameters each side's kind understands.
        const QStringList db2 = CmdLineHelp::ParamNames(TDB2DBLogonOption().GetCmdLineParams());
        const QStringList oracle = CmdLineHelp::ParamNames(TOracleDBLogonOption().GetCmdLineParams());
        // An empty DB2 list would make the match vacuous.
        ASSERT_FALSE(db2.isEmpty());
        EXPECT_TRUE(help.Out.contains("Source (DB2): " + db2.join(' ') + "\n")) << help.Out.toStdString();
        EXPECT_TRUE(help.Out.contains("Target (Oracle): " + oracle.join(' ') + "\n")) << help.Out.toStdString();
    }
    // Neither help nor version may leave a log or any other file behind.
    EXPECT_TRUE(FilesLeft().isEmpty()) << FilesLeft().join(' ').toStdString();
}

TEST_F(ExecutableTest, FailedRunsLogWhyAndEndWithOne)
{
    struct TCase
    {
        QStringList arguments;
        QString logEntryStart; // the only entry of the log; empty: no log
        QString errStart;
    };
    // A run without logfile= gives no log, so the first case must leave no files at all.
    const QList<TCase> cases = {
        // Any argument at all is an unattended run; this one cannot log on.
        {{"anything"}, "", ""},
        {{"session=" + Home.filePath("missing.uld"), "logfile=" + Log()},
         "[T] [error]\tCan not logon Source DB, no cmd params, no ini values.",
         ""},
        {{"workspace=" + Home.filePath("missing.lws"), "logfile=" + Log()},
         "[T] [error]\tCan not logon Source DB, no cmd params, no ini values.",
         ""},
        // No DB2 client here: the driver's own reason follows.
        {{"db2_server=SAMPLE", "db2_port=50000", "sql=" + Home.filePath("a.sql"), "logfile=" + Log()},
         "[T] [error]\tCan not via cmd login database SAMPLE. ",
         ""},
        {{"session=x.uld", "logfile=" + Home.filePath("no folder/run.log")},
         "",
         "Cannot open log file \"" + Home.filePath("no folder/run.log") + "\". "},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The log is removed between cases, so each case sees only its own entries.
        QFile::remove(Log());
        const TProgramRun run = RunProgram(c.arguments);
        EXPECT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
        if (c.errStart.isEmpty())
            EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        else
            EXPECT_TRUE(run.Err.startsWith(c.errStart)) << run.Err.toStdString();
        const QStringList log = MaskedLogLines(Log());
        if (c.logEntryStart.isEmpty()) {
            EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
            EXPECT_TRUE(FilesLeft().isEmpty()) << FilesLeft().join(' ').toStdString();
        } else {
            // A failing run writes a single entry, which starts with its reason.
            ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
            EXPECT_TRUE(log[0].startsWith(c.logEntryStart)) << log[0].toStdString();
        }
    }
}

#ifndef Q_OS_WIN
// A batch file written for the program runs it: its quoted names arrive
// whole, the program logs on from the sections written beside the session,
// and the script ends with the program's exit code.
TEST_F(ExecutableTest, AGeneratedBatchFileRunsTheProgram)
{
    // An apostrophe, double quotes, $HOME and backticks are each special to the shell, so the
    // script must quote this path correctly to reach the files.
    const QString folder = Home.filePath("it's \"odd\" $HOME `x`");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString session = folder + "/orders.uld";
    // The session needs only its Load section; CreateBatchFile adds the logon sections.
    TMyIniFile(session).WriteString("Load", "ConvertType", "TableToTable");
    TDB2DBLogonOption source;
    source.Username = "etl_user";
    source.Password = "secret";
    source.Database = "SAMPLE";
    source.Hostname = "127.0.0.1";
    source.Port = "50000";
    source.Protocol = "TCPIP";
    TOracleDBLogonOption target;
    target.Username = "scott";
    target.Password = "tiger";
    target.Database = "ORCL";
    TLogonBatchOptions options;
    options.SourceLogonOption = &source;
    options.TargetLogonOption = &target;
    options.SessionFile = session;
    options.LogFile = folder + "/orders.log";
    options.BatchFile = folder + "/orders.sh";
    options.SetExeName(LB_EXECUTABLE);
    ASSERT_TRUE(options.Validate());
    options.CreateBatchFile();

    const TProgramRun run = Start(options.BatchFile, {});
    EXPECT_FALSE(run.Crashed);
    EXPECT_EQ(run.ExitCode, 1) << run.Err.toStdString();
    // There is no DB2 client here: the logon from the section fails.
    const QStringList log = MaskedLogLines(options.LogFile);
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString() << run.Err.toStdString();
    // "via ini" separates this logon, made from the session file's sections, from the "via cmd"
    // logon of parameters in FailedRunsLogWhyAndEndWithOne.
    EXPECT_TRUE(log[0].startsWith("[T] [error]\tCan not via ini login database SAMPLE. ")) << log[0].toStdString();
}
#endif

// SQL files through the program, its sides chosen by parameter: an SQLite
// file as the source and the PostgreSQL test server as the target.
class ExecutableSqlTest : public ExecutableTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the executable check and the config folder still apply.
        // The table name is unique per test.
        ExecutableTest::SetUp();
        LB_REQUIRE_SERVER_ENV(sessiontest::PostgresVariables());
        Table = "lb_cli_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    }

    void TearDown() override
    {
        // Cleanup is attempted only when the server is configured. Its exceptions are swallowed so
        // they cannot replace the test's own result.
        if (!Table.isEmpty() && !qEnvironmentVariableIsEmpty("LB_PG_HOST")) {
            try {
                ServerScript("drop table if exists " + Table);
            } catch (const std::exception &) {
            }
        }
    }

    // Each call opens a new connection. With rows given, the SQL is run as a query and its rows
    // are returned; without rows, it is executed as a script.
    static void ServerScript(const QString &sql, QStringList *rows = nullptr)
    {
        TDbConnection connection;
        connection.setProviderName("PostgreSQL");
        // The ODBC driver name is set on the shared provider map before the connection opens.
        TDbProviderMap::instance().setOdbcDriverName("PostgreSQL", TTestServers::value("LB_ODBC_PG_DRIVER"));
        connection.setServer(TTestServers::value("LB_PG_HOST"));
        connection.setPort(TTestServers::value("LB_PG_PORT").toInt());
        connection.setDatabase(TTestServers::value("LB_PG_DATABASE"));
        connection.setUsername(TTestServers::value("LB_PG_USER"));
        connection.setPassword(TTestServers::value("LB_PG_PASSWORD"));
        connection.open();
        if (rows) {
            *rows = RowsOn(connection, sql);
            return;
        }
        TDbScript script(&connection);
        script.setSql(sql);
        script.execute();
    }

    QStringList Logon(const QString &password) const
    {
        // Each logon parameter carries its side's kind as a prefix. The SQLite source is a file in
        // the temporary home.
        return {"source_dbtype=Sqlite",
                "dest_dbtype=Postgres",
                "sqlite_database=" + Home.filePath("source.db"),
                "postgres_server=" + TTestServers::value("LB_PG_HOST"),
                "postgres_port=" + TTestServers::value("LB_PG_PORT"),
                "postgres_database=" + TTestServers::value("LB_PG_DATABASE"),
                "postgres_username=" + TTestServers::value("LB_PG_USER"),
                "postgres_password=" + password};
    }

    QString WriteSql(const QString &name, const QString &text) const
    {
        QFile file(Home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // The path is returned while the file is still open; QFile closes it when it is destroyed
        // at return, before any program reads it.
        return file.fileName();
    }

    QString Table;
};

TEST_F(ExecutableSqlTest, SqlFilesRunOnEitherSide)
{
    const QString password = TTestServers::value("LB_PG_PASSWORD");
    const QString script =
        WriteSql("make.sql", QStringLiteral("create table %1 (id int);\ninsert into %1 values (7);\n").arg(Table));
    struct TCase
    {
        QString argument;
        bool onSource;
    };
    // The same script goes through sql= to the source and through dest_sql= to the target.
    for (const TCase &c : QList<TCase>{{"sql=", true}, {"dest_sql=", false}}) {
        SCOPED_TRACE(c.argument.toStdString());
        QFile::remove(Log());
        // Dropping the table first lets the source case create it anew each time; the server's
        // copy is dropped in TearDown.
        ExecuteOn(Home.filePath("source.db"), "drop table if exists " + Table);
        const TProgramRun run = RunProgram(Logon(password) + QStringList{c.argument + script, "logfile=" + Log()});
        EXPECT_EQ(run.ExitCode, 0) << MaskedLogLines(Log()).join('\n').toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
        // The whole file's text is logged as a single entry, with its newlines, between the start
        // and end entries.
        EXPECT_EQ(MaskedLogLines(Log()),
                  QStringList({"[T] [info]\tstart execute sql.",
                               QStringLiteral("[T] [info]\tcreate table %1 (id int);\ninsert into %1 values (7);\n")
                                   .arg(Table),
                               "[T] [info]\tend execute sql."}));
        QStringList serverRows;
        ServerScript("select table_name from information_schema.tables where table_name = '" + Table + "'",
                     &serverRows);
        const QStringList sourceRows =
            RowsOf(Home.filePath("source.db"), "select name from sqlite_master where name = '" + Table + "'");
        // The table must exist on exactly one side: the side the parameter named.
        EXPECT_EQ(sourceRows.size(), c.onSource ? 1 : 0);
        EXPECT_EQ(serverRows.size(), c.onSource ? 0 : 1);
        if (c.onSource) {
            EXPECT_EQ(RowsOf(Home.filePath("source.db"), "select id from " + Table), QStringList{"7"});
        }
    }
}

TEST_F(ExecutableSqlTest, AWrongPasswordOrAFailingStatementEndsWithOne)
{
    const QString password = TTestServers::value("LB_PG_PASSWORD");
    const QString bad = WriteSql("bad.sql", "insert into no_such_table values (1);\n");
    struct TCase
    {
        QStringList arguments;
        QStringList entryStarts;
        QString mustContain;
    };
    // A wrong password gives one logon error that carries the server's reason. A failing statement
    // is logged as an exception between the start and end entries, and the run still ends with 1.
    const QList<TCase> cases = {
        {Logon("wrong") + QStringList{"dest_sql=" + bad},
         {"[T] [error]\tCan not via cmd login database " + TTestServers::value("LB_PG_DATABASE") + ". "},
         "password authentication failed"},
        {Logon(password) + QStringList{"dest_sql=" + bad},
         {"[T] [info]\tstart execute sql.", "[T] [info]\tinsert into no_such_table values (1);\n",
          "[T] [error]\texception: ", "[T] [info]\tend execute sql."},
         "no_such_table"},
    };
    for (const TCase &c : cases) {
        QFile::remove(Log());
        const TProgramRun run = RunProgram(c.arguments + QStringList{"logfile=" + Log()});
        EXPECT_EQ(run.ExitCode, 1);
        const QStringList log = MaskedLogLines(Log());
        // The counts must match before the prefixes are compared entry by entry.
        ASSERT_EQ(log.size(), c.entryStarts.size()) << log.join('\n').toStdString();
        for (int i = 0; i < log.size(); ++i)
            EXPECT_TRUE(log[i].startsWith(c.entryStarts[i])) << log[i].toStdString();
        EXPECT_TRUE(log.join('\n').contains(c.mustContain)) << log.join('\n').toStdString();
    }
}

} // namespace
