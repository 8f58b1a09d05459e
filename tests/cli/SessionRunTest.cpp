// Unattended runs of session files, workspaces and SQL files, in process,
// on SQLite sides that log on like the program's own: by the logon
// sections a batch file writes into the session file (passwords
// encrypted) or by parameters. The log file is compared line by line.
#include "CliTestSupport.h"

#include "app/MyIniFile.h"
#include "app/ScopedEnvVar.h"
#include "cli/LogonBatchOptions.h"
#include "db/DBLogon.h"
#include "db/DBLogonOption.h"
#include "db/UserStoreSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace clitest;

// Fixture for in-process command-line runs. Each test gets a temporary directory with HOME pointed
// at it, a user-store sandbox, a session factory installed for the processor, and two SQLite
// sides. source.db holds orders_a (three rows) and orders_b (four rows, three with a null
// customer). target.db holds an empty orders_copy whose customer column is not null.
class SessionRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here stops the test body, so no test writes files or profiles outside a
        // valid temporary directory and user store.
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(Store.IsValid());
        sessiontest::RegisterAllClasses();
        // The processor creates sessions through this global factory. TearDown sets it back to
        // null so the pointer to the Sessions member does not outlive the fixture.
        ConvertGlobalStore::SetSessionObjectFactory(&Sessions);
        Source = std::make_unique<TCliSide>(true, "Sqlite");
        Target = std::make_unique<TCliSide>(false, "Sqlite");
        // The three orders_b rows with a null customer are the ones the not-null customer column
        // of orders_copy refuses in the rejection test.
        ExecuteOn(SourceDb(), "create table orders_a (id int, customer varchar(20), amount numeric(12,2));"
                              "insert into orders_a values (1, 'Ann', 10.5), (2, 'Bob', null), (3, 'Cid', 7);"
                              "create table orders_b (id int, customer varchar(20), amount numeric(12,2));"
                              "insert into orders_b values (11, null, 1), (12, 'Dee', 2), (13, null, 3), (14, null, 4)");
        ExecuteOn(TargetDb(), "create table orders_copy (id int, customer varchar(20) not null, amount numeric(12,2))");
    }

    void TearDown() override
    {
        // The sides are released before the factory pointer is cleared, the reverse of SetUp's
        // order.
        Target.reset();
        Source.reset();
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
    }

    QString SourceDb() const { return Dir.filePath("source.db"); }
    QString TargetDb() const { return Dir.filePath("target.db"); }
    QString LogFile() const { return Dir.filePath("run.log"); }
    // The log file's lines as MaskedLogLines returns them. Tests compare them to exact expected
    // lines, in some tests after MaskElapsed has turned elapsed times into <t>.
    QStringList Log() const { return MaskedLogLines(LogFile()); }

    // A table-to-table session file with the logon sections that a batch
    // file would have written.
    QString Session(const QString &name, const QString &sourceTable, int errorsToAllow = 0)
    {
        // The [Load] section is written with CRLF line ends and ends with an ErrorsToAllow line,
        // so each call replaces the whole file before the logon sections are added.
        const QString file = Dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringList{"[Load]", "ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                              "SourceSchema=main", "SourceTable=" + sourceTable, "DestSchema=main",
                              "DestTable=orders_copy", "LoadType=0",
                              QStringLiteral("ErrorsToAllow=%1").arg(errorsToAllow)}
                      .join("\r\n")
                      .toUtf8()
                  + "\r\n");
        // Closing flushes the [Load] text to disk before CreateBatchFile adds its sections to the
        // same path.
        out.close();
        // CreateBatchFile is what puts the SourceDB and TargetDB logon sections into the session
        // file; the first test reads their Database values back.
        TLogonBatchOptions options;
        auto source = LogonOption(SourceDb());
        auto target = LogonOption(TargetDb());
        // options keeps raw pointers to the two options, which are destroyed when Session returns,
        // so CreateBatchFile has to run inside this function.
        options.SourceLogonOption = source.get();
        options.TargetLogonOption = target.get();
        options.SessionFile = file;
        options.LogFile = LogFile();
        options.BatchFile = Dir.filePath("unused.sh");
        options.CreateBatchFile();
        return file;
    }

    // The side's logon settings, filled the way the logon dialog would.
    static std::unique_ptr<TDBLogonOption> LogonOption(const QString &database)
    {
        auto option = TDBObjectFactory::CreateDBLogonOption("Sqlite");
        // Parameters given as name=value strings: the database path, a fixed user name and a
        // password that contains a space.
        option->LoadFromParams(FileLogon(database) + QStringList{"username=etl_user", "password=s3cret pass"});
        return option;
    }

    // A single database= parameter, shared by the logon options above and by ParamLogon.
    static QStringList FileLogon(const QString &database) { return {"database=" + database}; }

    // The QFile closes when it leaves scope at return, so the text is on disk before the caller
    // passes the path on.
    QString WriteFile(const QString &name, const QString &text)
    {
        const QString file = Dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        return file;
    }

    // Every run gets the logfile= argument, so all runs write run.log in the temporary directory.
    // With terminal true the run behaves as it would on a terminal, which the test on standard
    // error relies on.
    TRunResult Run(const QStringList &arguments, bool terminal = false)
    {
        return RunProcessor(arguments + QStringList{"logfile=" + LogFile()}, Source.get(), Target.get(), &Sessions,
                            terminal);
    }

    // Each row comes back as an id|customer|amount string, ordered by id, with <null> for a null
    // value, e.g. "2|Bob|<null>".
    QStringList TargetRows() const { return RowsOf(TargetDb(), "select id, customer, amount from orders_copy order by id"); }

    // Logon parameters that take both sides to the same file.
    QStringList ParamLogon() const { return FileLogon(Dir.filePath("shared.db")); }

    UserStoreSandbox Store;
    QTemporaryDir Dir;
    // Members are constructed in declaration order, and Dir comes before Home. As a result,
    // Dir.path() is valid when HOME is set. Moving Home above Dir would read an unconstructed
    // QTemporaryDir.
    ScopedEnvVar Home{"HOME", QFile::encodeName(Dir.path())};
    TDBToDBSessionObjectFactory Sessions;
    std::unique_ptr<TCliSide> Source;
    std::unique_ptr<TCliSide> Target;
};

TEST_F(SessionRunTest, ASessionLogsOnFromItsSectionsAndEveryRowArrives)
{
    // Reading the Database keys back shows that the sections CreateBatchFile wrote name the two
    // test files before anything runs.
    const QString session = Session("orders.uld", "orders_a");
    EXPECT_EQ(TMyIniFile(session).ReadString("SourceDB", "Database", ""), SourceDb());
    EXPECT_EQ(TMyIniFile(session).ReadString("TargetDB", "Database", ""), TargetDb());

    // Only session= is given. The logon comes entirely from the session file's sections, with no
    // logon parameters.
    const TRunResult run = Run({"session=" + session});
    EXPECT_TRUE(run.Result);
    EXPECT_EQ(run.ExitCode, AppExitCode::Success);
    // Bob's null amount arrives because only customer is not null in orders_copy.
    EXPECT_EQ(TargetRows(), QStringList({"1|Ann|10.5", "2|Bob|<null>", "3|Cid|7"}));
    QStringList expected = {"[T] [info]\t" + session, "[T] Start Convert"};
    expected << clitest::ItemLines("orders_a", 3);
    expected << "[T] Total Convert Records: 3"
             << "[T] End Convert";
    // Expected sequence: the session path as info, Start Convert, the item lines for orders_a with
    // 3 rows, the total of 3 and End Convert.
    EXPECT_EQ(clitest::MaskElapsed(Log()), expected);

    // The summary on standard output: one item, every row read and written.
    const QStringList out = run.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(out.size(), 2) << run.Out.toStdString();
    EXPECT_EQ(out[0].simplified(), "Source Target Status Read Written Rejected Time Rows/s Rejected-row file");
    EXPECT_TRUE(out[1].simplified().startsWith("orders_a orders_copy Success 3 3 0 ")) << out[1].toStdString();
    // With terminal false, standard error must stay empty.
    EXPECT_TRUE(run.Err.isEmpty()) << "no progress off a terminal";
}

TEST_F(SessionRunTest, RejectedRowsWithinTheAllowedCountEndWithTwoAndBeyondItWithOne)
{
    struct TCase
    {
        int errorsToAllow;
        int expectedExitCode;
        qint64 converted;
        qint64 rejected;
    };
    // orders_b has three rows without a customer, which the target refuses.
    const QList<TCase> cases = {
        {0, AppExitCode::Rejected, 1, 3},
        {3, AppExitCode::Rejected, 1, 3},
        // Three refused rows exceed two allowed errors. The target refuses
        // them at the commit after the last row, so nothing stops the item,
        // but it failed all the same.
        {2, AppExitCode::Failed, 1, 3},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.errorsToAllow);
        // Log, target rows and session file are reset per case so one case's output cannot satisfy
        // the next.
        QFile::remove(LogFile());
        ExecuteOn(TargetDb(), "delete from orders_copy");
        const QString session = Session("orders_b.uld", "orders_b", c.errorsToAllow);
        const TRunResult run = Run({"session=" + session});
        EXPECT_EQ(run.ExitCode, c.expectedExitCode);
        // Only Dee's row (id 12) has a customer, so every case converts 1 row and rejects 3 of the
        // 4 read.
        EXPECT_EQ(TargetRows(), QStringList{"12|Dee|2"});
        const QStringList log = clitest::MaskElapsed(Log());
        // For this data the expected line reads "[T] 1 records    Elapsed: <t>.  3 rows can not
        // convert."
        const QString end = QStringLiteral("[T] %1 records    Elapsed: <t>.  %2 rows can not convert.")
                                .arg(c.converted)
                                .arg(c.rejected);
        EXPECT_TRUE(log.contains(end)) << log.join('\n').toStdString();

        const QStringList out = run.Out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(out.size(), 2) << run.Out.toStdString();
        // simplified() collapses the column padding, so split(' ') gives one cell per word. At
        // least 9 cells are needed because the six checked come before time, rate and the file
        // path.
        const QStringList cells = out[1].simplified().split(' ');
        ASSERT_GE(cells.size(), 9) << out[1].toStdString();
        // The status is Partly even in the case whose exit code is Failed. Read is converted plus
        // rejected: 1 + 3 = 4.
        EXPECT_EQ(cells.mid(0, 6), QStringList({"orders_b", "orders_copy", "Partly",
                                               QString::number(c.converted + c.rejected), QString::number(c.converted),
                                               QString::number(c.rejected)}));
        // The rejected-row file, last column, lies in the sandbox's documents.
        const QString badFile = out[1].mid(out[1].indexOf(Dir.path()));
        EXPECT_TRUE(badFile.endsWith(".csv")) << out[1].toStdString();
        EXPECT_TRUE(QFile::exists(badFile)) << badFile.toStdString();
    }
}

TEST_F(SessionRunTest, AWorkspaceRunsEveryLineAndSkipsOnlyTheBadOnes)
{
    const QString good = Session("orders.uld", "orders_a");
    const QString noTable = Session("no_table.uld", "no_such_table");
    const QString wrongKind = WriteFile("notes.txt", "[Load]\r\n");
    const QString missing = Dir.filePath("missing.uld");
    // Workspace lines in order: a session whose table is missing, an empty line, a missing file, a
    // file that is not a session, and the good session.
    const QString workspace = WriteFile("all.lws", QStringList{noTable, "", missing, wrongKind, good}.join("\r\n") + "\r\n");

    // The processor is built by hand instead of through Run so that ExitCode and SessionFile can
    // be read after the run and the console can be inspected.
    TDBConvertCmdLineProcessor processor;
    TRecordingConsole console;
    processor.SetConsole(&console);
    processor.SetArguments({"workspace=" + workspace, "session=" + good, "logfile=" + LogFile()});
    processor.SetFactories(&Source->Factory, &Target->Factory, &Source->ConvertFactory, &Target->ConvertFactory,
                           &Sessions);
    // Run() returns true although the bad lines make the exit code Failed.
    EXPECT_TRUE(processor.Run());
    EXPECT_EQ(processor.ExitCode(), AppExitCode::Failed);
    EXPECT_EQ(processor.SessionFile(), good) << "the last line of the workspace";
    // The session= argument names the same good file, yet only three rows arrive. Thus the
    // workspace's lines run instead of the argument, and the good session runs once.
    EXPECT_EQ(TargetRows(), QStringList({"1|Ann|10.5", "2|Bob|<null>", "3|Cid|7"})) << "the good session ran once";

    const QStringList log = clitest::MaskElapsed(Log());
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log[0], "[T] [info]\t" + workspace);
    EXPECT_EQ(log[1], "[T] [info]\t" + noTable);
    // The session that cannot be opened is reported with the session
    // layer's message, which names the file; the run goes on.
    EXPECT_TRUE(log[2].startsWith("[T] [error]\t")) << log[2].toStdString();
    EXPECT_TRUE(log[2].contains(noTable)) << log[2].toStdString();
    // The empty workspace line is reported with an empty path, hence the two spaces in "session
    // file:  not exists.".
    QStringList rest = {"[T] [error]\tsession file:  not exists.",
                        "[T] [error]\tsession file: " + missing + " not exists.",
                        "[T] [info]\t" + wrongKind,
                        "[T] [error]\tinvalid session file: " + wrongKind,
                        "[T] [info]\t" + good,
                        "[T] Start Convert"};
    rest << clitest::ItemLines("orders_a", 3);
    rest << "[T] Total Convert Records: 3"
         << "[T] End Convert";
    EXPECT_EQ(log.mid(3), rest);
    // Header plus one row: only the good session reaches the summary.
    EXPECT_EQ(console.OutText.split('\n', Qt::SkipEmptyParts).size(), 2) << "one item in the summary";
}

TEST_F(SessionRunTest, AWorkspaceThatDoesNotExistIsLogged)
{
    const QString session = Session("orders.uld", "orders_a");
    const QString workspace = Dir.filePath("none.lws");
    // The workspace file does not exist. The expected result is Failed with a single error line,
    // and the session= argument is not run in its place.
    const TRunResult run = Run({"workspace=" + workspace, "session=" + session});
    EXPECT_EQ(run.ExitCode, AppExitCode::Failed);
    EXPECT_EQ(Log(), QStringList{"[T] [error]\tworkspace file: " + workspace + " not exists."});
    EXPECT_TRUE(TargetRows().isEmpty()) << "the session argument does not run";
    // No summary is printed when nothing ran.
    EXPECT_TRUE(run.Out.isEmpty());
}

TEST_F(SessionRunTest, SqlFilesRunOnTheSideTheirArgumentNames)
{
    // Parameters take both sides to one file; a temporary table is seen
    // only by the connection that made it, so it shows the side that ran.
    struct TCase
    {
        QStringList arguments;
        bool onSource;
    };
    // Both statements are logged together as one entry in the expected log below, newlines
    // included.
    const QString script = WriteFile("make.sql", "create temp table made (id int);\ninsert into made values (5);\n");
    const QString other = WriteFile("other.sql", "create temp table other (id int);\n");
    const QList<TCase> cases = {
        {{"source_sql=" + script}, true},
        {{"dest_sql=" + script}, false},
        {{"sql=" + script}, true},
        // The first of source_sql, dest_sql and sql runs; the others not.
        {{"sql=" + other, "source_sql=" + script}, true},
        {{"sql=" + other, "dest_sql=" + script}, false},
        {{"dest_sql=" + other, "source_sql=" + script}, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QFile::remove(LogFile());
        // Fresh sides per case give fresh connections, so no temporary table from an earlier case
        // is still present.
        Source = std::make_unique<TCliSide>(true, "Sqlite");
        Target = std::make_unique<TCliSide>(false, "Sqlite");
        const TRunResult run = Run(ParamLogon() + c.arguments);
        EXPECT_EQ(run.ExitCode, AppExitCode::Success);
        const QString tables = "select name from sqlite_temp_master where type = 'table' order by name";
        // sqlite_temp_master lists only the temporary tables of the connection it is queried on,
        // so "made" on exactly one side shows which side ran. No "other" table on either side
        // shows the losing argument did not run.
        EXPECT_EQ(RowsOn(Source->Connection(), tables), c.onSource ? QStringList{"made"} : QStringList{});
        EXPECT_EQ(RowsOn(Target->Connection(), tables), c.onSource ? QStringList{} : QStringList{"made"});
        EXPECT_EQ(Log(), QStringList({"[T] [info]\tstart execute sql.",
                                      "[T] [info]\tcreate temp table made (id int);\ninsert into made values (5);\n",
                                      "[T] [info]\tend execute sql."}));
        EXPECT_TRUE(run.Out.isEmpty());
    }
}

// A dry run changes nothing: an SQL file, which cannot be checked without
// being run, is not run.
TEST_F(SessionRunTest, ADryRunRunsNoSqlFile)
{
    const QString script = WriteFile("make.sql", "create table made (id int);\n");
    // Both sides log on by parameters, and dryrun=1 is added to a dest_sql run.
    const TRunResult run = Run(ParamLogon() + QStringList{"dest_sql=" + script, "dryrun=1"});
    EXPECT_EQ(run.ExitCode, AppExitCode::Failed);
    // The script makes a permanent table, so sqlite_master, not the temporary list, is checked on
    // the target.
    EXPECT_TRUE(RowsOn(Target->Connection(), "select name from sqlite_master where name = 'made'").isEmpty());
    EXPECT_EQ(Log(), QStringList{"[T] [error]\tAn SQL file is not run in a dry run: " + script});
}

TEST_F(SessionRunTest, ASessionArgumentRunsInsteadOfAnSqlFile)
{
    const QString session = Session("orders.uld", "orders_a");
    const QString script = WriteFile("make.sql", "create table made (id int);\n");
    // Both session= and sql= are given. The session converts its three rows, and the SQL file runs
    // on neither database, which the source check and the log check confirm.
    const TRunResult run = Run({"session=" + session, "sql=" + script});
    EXPECT_EQ(run.ExitCode, AppExitCode::Success);
    EXPECT_EQ(TargetRows().size(), 3);
    // The source is checked because a bare sql= argument runs on the source side, as the
    // precedence test shows.
    EXPECT_TRUE(RowsOf(SourceDb(), "select name from sqlite_master where name = 'made'").isEmpty());
    EXPECT_FALSE(Log().contains("[T] [info]\tstart execute sql."));
}

TEST_F(SessionRunTest, AFailingSqlFileIsLoggedAndFailsTheRun)
{
    const QString bad = WriteFile("bad.sql", "insert into no_such_table values (1);\n");
    const QString missing = Dir.filePath("missing.sql");
    struct TCase
    {
        QString file;
        QStringList middle; // between the start and end lines
        QString messagePart;
    };
    // A bad statement logs its text before the exception. A missing file logs nothing between the
    // start line and the exception.
    const QList<TCase> cases = {
        {bad, {"[T] [info]\tinsert into no_such_table values (1);\n"}, "no_such_table"},
        {missing, {}, missing},
    };
    for (const TCase &c : cases) {
        QFile::remove(LogFile());
        const TRunResult run = Run(ParamLogon() + QStringList{"sql=" + c.file});
        EXPECT_EQ(run.ExitCode, AppExitCode::Failed) << c.file.toStdString();
        const QStringList log = Log();
        // start, the middle lines, the error and end: 4 lines for the bad file and 3 for the
        // missing one.
        ASSERT_EQ(log.size(), c.middle.size() + 3) << log.join('\n').toStdString();
        EXPECT_EQ(log.first(), "[T] [info]\tstart execute sql.");
        EXPECT_EQ(log.mid(1, c.middle.size()), c.middle);
        const QString error = log[c.middle.size() + 1];
        EXPECT_TRUE(error.startsWith("[T] [error]\texception: ")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.messagePart)) << error.toStdString();
        // The end line is still written after the exception.
        EXPECT_EQ(log.last(), "[T] [info]\tend execute sql.");
    }
}

TEST_F(SessionRunTest, OnATerminalEachItemLeavesAClosingLineOnStandardError)
{
    const QString session = Session("orders.uld", "orders_a");
    const TRunResult run = Run({"session=" + session}, true);
    EXPECT_EQ(run.ExitCode, AppExitCode::Success);
    const QStringList lines = run.Err.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // The last state of the line after the carriage returns.
    const QString last = lines.last().section('\r', -1).remove(QStringLiteral("\x1b[K"));
    EXPECT_TRUE(last.startsWith("orders_a -> orders_copy  Success  3 rows written, 0 rejected  "))
        << run.Err.toStdString();
    // The progress text goes to standard error only and never into the log file.
    EXPECT_FALSE(Log().join('\n').contains("rows written")) << "nothing of it in the log";
}

// A stop signal ends the current session after its current row and starts
// nothing further.
TEST_F(SessionRunTest, ASignalStopsTheRunWithThree)
{
    QString rows;
    // One multi-row insert; the first value has no leading comma, giving "(0, 'N0', 1),(1, 'N1',
    // 1)" and so on up to id 19999.
    for (int i = 0; i < 20000; ++i)
        rows += QStringLiteral("%1(%2, 'N%2', 1)").arg(i ? "," : "").arg(i);
    ExecuteOn(SourceDb(), "create table big (id int, customer varchar(20), amount numeric(12,2)); insert into big values "
                              + rows);
    const QString first = Session("big.uld", "big");
    const QString second = Session("orders.uld", "orders_a");
    const QString workspace = WriteFile("two.lws", first + "\r\n" + second + "\r\n");
    // The big session comes first in the workspace and orders_a second, so a stop during the first
    // must keep orders_a from starting.
    const QStringList arguments = {"workspace=" + workspace, "session=" + first};
    // Delivered from the first event processing of the row loop, and only
    // while the run has its handler in place.
    bool raised = false;
    QTimer timer;
    timer.setSingleShot(true);
    // The current SIGINT handler is read by swapping in SIG_IGN and putting it straight back. If
    // no handler of the run's own is in place, no signal is raised, because SIGINT with the
    // default disposition would end the test process.
    QObject::connect(&timer, &QTimer::timeout, [&raised] {
        const auto handler = std::signal(SIGINT, SIG_IGN);
        std::signal(SIGINT, handler);
        if (handler == SIG_DFL || handler == SIG_IGN || handler == SIG_ERR)
            return;
        raised = true;
        std::raise(SIGINT);
    });
    // A single-shot timer with a 0 ms interval fires at the first event processing, which here
    // happens only inside Run.
    timer.start(0);
    const TRunResult run = Run(arguments);
    ASSERT_TRUE(raised) << "the row loop processed no events\n" << Log().join('\n').toStdString();
    EXPECT_EQ(run.ExitCode, AppExitCode::Stopped);
    const QStringList log = Log();
    EXPECT_TRUE(log.contains("[T] [error]\tStopped by SIGINT.")) << log.join('\n').toStdString();
    EXPECT_FALSE(log.contains("[T] [info]\t" + second)) << "the second session never started";
    // Ann's row exists only in orders_a, so no Ann in the target confirms that the second session
    // converted nothing.
    EXPECT_TRUE(RowsOf(TargetDb(), "select id from orders_copy where customer = 'Ann'").isEmpty());
}

} // namespace
