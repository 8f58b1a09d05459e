// How the unattended run reads its arguments, and how it chooses between
// logging on from parameters and from the logon sections of the session
// file.
#include "CliTestSupport.h"

#include "app/FileLogAppender.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/MyIniFile.h"
#include "cli/CmdLineProcessor.h"
#include "db/UserStoreSandbox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace clitest;

// Records what the run saw instead of doing anything.
class TProbeProcessor : public TCmdLineProcessor
{
public:
    // The probe takes no database sides, so Run goes on to Process without any factory being set.
    void SetFactories(IAppDBObjectFactory *, IAppDBObjectFactory *, IAppConvertObjectFactory *,
                      IAppConvertObjectFactory *, IAppSessionObjectFactory *) override
    {
    }
    // Process looks up each of these parameter names in order and appends one value per name to
    // Values.
    QStringList Names;
    QStringList Values;

protected:
    // Process is reached only when Run accepts the arguments and the log file. The tests that
    // expect a refused run check that Values stayed empty to show it never got here.
    bool Process() override
    {
        for (const QString &name : Names)
            Values << ParamValue(name);
        return true;
    }
};

TEST(CmdLineArguments, ValuesAreFoundByNameWithoutCaseFirstOccurrenceTrimmed)
{
    struct TCase
    {
        QStringList arguments;
        QString name;
        QString expected;
    };
    // Names match without case, and the first occurrence wins even when its value is empty. Values
    // are trimmed, and the name ends at the first "=", so "sql=a=b.sql" gives the name "sql" and
    // the value "a=b.sql".
    const QList<TCase> cases = {
        {{"SESSION=a.uld"}, "session", "a.uld"},
        {{"session=a.uld"}, "SESSION", "a.uld"},
        {{"session=  /jobs/my orders.uld  "}, "session", "/jobs/my orders.uld"},
        {{"session=first.uld", "Session=second.uld"}, "session", "first.uld"},
        // The first occurrence counts even when it is empty.
        {{"session=", "session=second.uld"}, "session", ""},
        // An argument without "=" stays in the list but never matches.
        {{"session", "session=b.uld"}, "session", "b.uld"},
        {{"--session"}, "--session", ""},
        {{"sessionfile=c.uld"}, "session", ""},
        // The name ends at the first "=".
        {{"sql=a=b.sql"}, "sql", "a=b.sql"},
        {{"logfile=/dev/null", "x"}, "session", ""},
    };
    for (const TCase &c : cases) {
        TProbeProcessor processor;
        processor.SetArguments(c.arguments);
        processor.Names = {c.name};
        // Every case has at least one argument. An empty list makes Run return false, as
        // NoArgumentsRunNothing shows.
        ASSERT_TRUE(processor.Run());
        EXPECT_EQ(processor.Values, QStringList{c.expected}) << c.arguments.join(' ').toStdString();
        // Params keeps every argument as given, in order, including the ones without "=".
        EXPECT_EQ(processor.Params(), c.arguments) << "every argument is a line, in order";
    }
}

TEST(CmdLineArguments, TheLogFileIsTrimmedAndGetsInfoAndErrorLinesOnly)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("run.log");
    TProbeProcessor processor;
    // The blanks around the path are trimmed, so LogFile() returns the bare path.
    processor.SetArguments({"logfile= " + log + " "});
    ASSERT_TRUE(processor.Run());
    EXPECT_EQ(processor.LogFile(), log);
    // The file takes only info and error lines, so this debug line must not appear among the
    // masked entries.
    processor.Logger()->Debug("not in the file");
    processor.Logger()->Info("an info line");
    processor.Logger()->Error("an error line");
    EXPECT_EQ(MaskedLogLines(log), QStringList({"[T] [info]\tan info line", "[T] [error]\tan error line"}));
}

TEST(CmdLineArguments, NoArgumentsRunNothing)
{
    TProbeProcessor processor;
    processor.SetArguments({});
    processor.Names = {"session"};
    // An empty argument list runs nothing, yet the exit code stays Success: having nothing to do
    // is not a failure.
    EXPECT_FALSE(processor.Run());
    EXPECT_TRUE(processor.Values.isEmpty());
    EXPECT_EQ(processor.ExitCode(), AppExitCode::Success);
}

TEST(CmdLineArguments, WithoutALogFileNothingIsWrittenAnywhere)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // The current folder becomes the empty temporary folder, so a log file written to a default
    // place would show up in the listing. It is restored before the check.
    QDir::setCurrent(dir.path());
    TProbeProcessor processor;
    processor.SetArguments({"session=x.uld"});
    ASSERT_TRUE(processor.Run());
    processor.Logger()->Error("dropped");
    QDir::setCurrent(before);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(CmdLineArguments, AnUnwritableLogFileRefusesTheRun)
{
    QTemporaryDir dir;
    struct TCase
    {
        QString logFile;
    };
    // Neither path can be opened for writing: one lies in a folder that does not exist, and the
    // other is itself a folder.
    const QList<TCase> cases = {
        {dir.filePath("missing folder/run.log")},
        {dir.path()}, // a folder
    };
    for (const TCase &c : cases) {
        TRecordingConsole console;
        TProbeProcessor processor;
        processor.SetConsole(&console);
        processor.SetArguments({"logfile=" + c.logFile});
        processor.Names = {"logfile"};
        EXPECT_FALSE(processor.Run()) << c.logFile.toStdString();
        // The empty Values show that Process never ran after the log file was refused.
        EXPECT_TRUE(processor.Values.isEmpty()) << "nothing ran";
        EXPECT_EQ(processor.ExitCode(), AppExitCode::Failed);
        // The message quotes the path and then adds the reason after a full stop and a blank, so
        // only its start is compared.
        EXPECT_TRUE(console.ErrText.startsWith("Cannot open log file \"" + c.logFile + "\". "))
            << console.ErrText.toStdString();
    }
}

// An argument counts when the name before its "=" contains "server" or "database", without case.
// So "xserverx=" counts with an empty value. "logfile=/var/server/database.log" does not count,
// because only its value holds the words, and "--server" has no "=" and so no name.
TEST(CmdLineArguments, LogonParametersArePresentWhenANameHoldsServerOrDatabase)
{
    struct TCase
    {
        QStringList params;
        bool expected;
    };
    const QList<TCase> cases = {
        {{"server=x"}, true},
        {{"oracle_database=y"}, true},
        {{"DB2_SERVER=x"}, true},
        {{"session=a.uld", "MyDatabaseName=z"}, true},
        {{"xserverx="}, true},
        {{"session=a.uld", "logfile=/var/server/database.log"}, false},
        {{"--server", "database"}, false},
        {{"username=u", "password=p", "port=1"}, false},
        {{}, false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TDBConvertCmdLineProcessor::HasLogonParams(c.params), c.expected) << c.params.join(' ').toStdString();
}

// Logon choice, on SQLite sides: parameters name one database file, the
// session file's sections two others, so the file each side opened shows
// which way it logged on.
class LogonChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        sessiontest::RegisterAllClasses();
        // Each of the three files gets table t, so a logon by parameters or by either section
        // opens a usable database.
        for (const QString name : {"params.db", "source.db", "target.db"})
            ExecuteOn(Dir.filePath(name), "create table t (id int)");
        Workspace = Dir.filePath("empty.txt");
        QFile file(Workspace);
        // Opening the file write-only creates it empty. Its path is passed as the workspace.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // A session file with the logon sections under the given names.
    QString SessionWithSections(const QString &fileName, const QStringList &sections)
    {
        const QString file = Dir.filePath(fileName);
        TMyIniFile ini(file);
        ini.WriteString("Load", "ConvertType", "TableToTable");
        for (const QString &section : sections) {
            // A section named SourceDB in any case points at source.db. Every other section points
            // at target.db.
            const bool source = section.compare("SourceDB", Qt::CaseInsensitive) == 0;
            ini.WriteString(section, "Database", Dir.filePath(source ? "source.db" : "target.db"));
        }
        return file;
    }

    // Both sides receive the same parameters, so a side that opened params.db must have logged on
    // by parameters.
    QStringList ParamLogon() const { return {"database=" + Dir.filePath("params.db"), "username=u", "password=p"}; }

    QStringList Log() const { return MaskedLogLines(Dir.filePath("run.log")); }
    QString LogArgument() const { return "logfile=" + Dir.filePath("run.log"); }

    UserStoreSandbox Store;
    QTemporaryDir Dir;
    QString Workspace;
};

TEST_F(LogonChoiceTest, ParametersOrSectionsDecideEachSidesDatabase)
{
    struct TCase
    {
        const char *title;
        QStringList sections;
        QStringList extraArguments;
        bool byParams;
    };
    const QList<TCase> cases = {
        {"sections", {"SourceDB", "TargetDB"}, {}, false},
        {"section names in any case", {"sourcedb", "TARGETDB"}, {}, false},
        {"parameters win over sections", {"SourceDB", "TargetDB"}, ParamLogon(), true},
        {"parameters without sections", {}, ParamLogon(), true},
        // An argument without "=" has no name, and a value does not count.
        {"--server", {"SourceDB", "TargetDB"}, {"--server", "extra=server.database"}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.title);
        // The sides are built anew for each case, so each starts unconnected. Their destructors
        // clear them from the global store before the next case.
        TCliSide source(true, "Sqlite");
        TCliSide target(false, "Sqlite");
        // The same file name is rewritten for each case and removed at its end, so no case sees
        // the sections of an earlier one.
        const QString session = SessionWithSections("logon.uld", c.sections);
        const TRunResult run = RunProcessor(QStringList{"session=" + session, "workspace=" + Workspace} + c.extraArguments,
                                            &source, &target, nullptr);
        EXPECT_TRUE(run.Result);
        EXPECT_EQ(run.ExitCode, AppExitCode::Success);
        ASSERT_TRUE(source.Connection().connected());
        ASSERT_TRUE(target.Connection().connected());
        // The case with parameters and no sections still expects params.db on both sides, which
        // shows that the parameters alone suffice.
        EXPECT_EQ(source.Connection().database(), Dir.filePath(c.byParams ? "params.db" : "source.db"));
        EXPECT_EQ(target.Connection().database(), Dir.filePath(c.byParams ? "params.db" : "target.db"));
        QFile::remove(session);
    }
}

TEST_F(LogonChoiceTest, AMissingWayToLogOnFailsTheRunWithItsLine)
{
    struct TCase
    {
        const char *title;
        QStringList arguments;
        bool sourceConnected;
        QStringList log;
    };
    // These three files are shared by the cases below. The missing.uld case names a file that is
    // never written.
    const QString onlySource = SessionWithSections("only_source.uld", {"SourceDB"});
    const QString onlyTarget = SessionWithSections("only_target.uld", {"TargetDB"});
    const QString none = SessionWithSections("none.uld", {});
    // The first side without a way to log on is the one named in the error. With only a source
    // section, the source connects and the run fails at the target.
    const QList<TCase> cases = {
        {"no session, no parameters",
         {"workspace=" + Workspace},
         false,
         {"[T] [error]\tCan not logon Source DB, no cmd params, no ini values."}},
        {"no sections", {"session=" + none}, false, {"[T] [error]\tCan not logon Source DB, no cmd params, no ini values."}},
        {"source section only",
         {"session=" + onlySource},
         true,
         {"[T] [error]\tCan not logon Target DB, no cmd params, no ini values."}},
        {"target section only, sides of their own",
         {"session=" + onlyTarget},
         false,
         {"[T] [error]\tCan not logon Source DB, no cmd params, no ini values."}},
        {"a session file that does not exist",
         {"session=" + Dir.filePath("missing.uld")},
         false,
         {"[T] [error]\tCan not logon Source DB, no cmd params, no ini values."}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.title);
        // Removing the log first lets each case compare the whole file against its own single
        // line.
        QFile::remove(Dir.filePath("run.log"));
        TCliSide source(true, "Sqlite");
        TCliSide target(false, "Sqlite");
        const TRunResult run = RunProcessor(c.arguments + QStringList{LogArgument()}, &source, &target, nullptr);
        EXPECT_FALSE(run.Result);
        EXPECT_EQ(run.ExitCode, AppExitCode::Failed);
        EXPECT_EQ(source.Connection().connected(), c.sourceConnected);
        // No case gets a target connection: in each one either the source fails first, or the
        // target has no way to log on.
        EXPECT_FALSE(target.Connection().connected());
        EXPECT_EQ(Log(), c.log) << "and nothing ran after the failed logon";
    }
}

// One side is passed as both source and target. Its SourceDB section is missing, yet the run
// succeeds and the connection ends up on target.db from the TargetDB section.
TEST_F(LogonChoiceTest, ASharedFactoryLogsOnFromTheTargetSectionWhenTheSourceSectionIsMissing)
{
    TCliSide shared(true, "Sqlite");
    const QString session = SessionWithSections("only_target.uld", {"TargetDB"});
    TRecordingConsole console;
    TDBConvertCmdLineProcessor processor;
    processor.SetConsole(&console);
    processor.SetArguments({"session=" + session, "workspace=" + Workspace});
    processor.SetFactories(&shared.Factory, &shared.Factory, &shared.ConvertFactory, &shared.ConvertFactory, nullptr);
    EXPECT_TRUE(processor.Run());
    EXPECT_EQ(processor.ExitCode(), AppExitCode::Success);
    EXPECT_EQ(shared.Connection().database(), Dir.filePath("target.db"));
}

TEST_F(LogonChoiceTest, WithoutFactoriesThereIsNothingToLogOn)
{
    // With null factories no logon is tried, and the run returns true with Success.
    const TRunResult run = RunProcessor({"workspace=" + Workspace}, nullptr, nullptr, nullptr);
    EXPECT_TRUE(run.Result);
    EXPECT_EQ(run.ExitCode, AppExitCode::Success);
}

TEST_F(LogonChoiceTest, AFailingConnectIsLoggedWithTheLogonsOwnMessage)
{
    // A database file in a folder that does not exist cannot be opened.
    const QString database = Dir.filePath("no folder/x.db");
    TCliSide source(true, "Sqlite");
    TCliSide target(false, "Sqlite");
    // The database parameter makes this a logon by parameters. The logon fails on the source side
    // before any sql file is read.
    const TRunResult run =
        RunProcessor({"database=" + database, "sql=" + Workspace, LogArgument()}, &source, &target, nullptr);
    EXPECT_FALSE(run.Result);
    EXPECT_EQ(run.ExitCode, AppExitCode::Failed);
    const QStringList log = Log();
    // A single log line shows that nothing ran after the failed connect.
    ASSERT_EQ(log.size(), 1) << "nothing ran: " << log.join('\n').toStdString();
    // The reason is the driver's.
    EXPECT_TRUE(log[0].startsWith("[T] [error]\tCan not via cmd login database " + database + ". "))
        << log[0].toStdString();
    // The target never connects because the run stops at the source's failed logon.
    EXPECT_FALSE(target.Connection().connected());
}

} // namespace
