/*
 * Tests how the application object builds, wires, runs and frees its services. Recording classes
 * are registered by name with TRttiUtil, and each one appends to g_events when it is made, wired
 * or destroyed, so a test can compare the exact order of those steps. The fixture clears the
 * shared flags and installs a recording error reporter before each test. Afterwards it deletes any
 * instance still alive and unregisters every name, so each test starts with no instance and no
 * registered types. Free-standing tests cover kind-name normalization, the application name taken
 * from the executable, and the accessors when there is no instance.
 */
#include "app/AppServices.h"
#include "app/ConvertGlobalStore.h"
#include "app/DBConvertGlobalStore.h"
#include "app/DBGlobalStore.h"
#include "app/DebugHelper.h"
#include "app/ErrorReporter.h"
#include "app/ExceptionStat.h"
#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/KindNames.h"
#include "app/Lumenbridge.h"
#include "app/RttiUtil.h"

#include "app/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

// Recording stand-ins for the services of higher layers: they show how the
// application wires and frees what it creates by name.
namespace {

// Shared log written by every recording class; SetUp clears it so order comparisons start from
// empty.
QStringList g_events;
// When true, the session manager's constructor throws, which makes the application's construction
// fail partway through.
bool g_failSessionManager = false;
// Value that IsConnected reports; it decides whether the system info and the DB info include
// server versions.
bool g_connected = false;

// Carries the kind so that a receiver of the connection can record which DB factory it came from.
struct TConnectionToken : TObject {
    QString kind;
};
struct TLogonOptionToken : TObject {
    QString kind;
};

} // namespace

// InitForKind copies the kind into the factory and into both tokens; Connection and LogonOption
// return the addresses of members, so they stay valid only while the factory lives.
class TRecordingDBFactory : public IAppDBObjectFactory
{
public:
    ~TRecordingDBFactory() override { g_events << "free db " + m_kind; }
    void InitForKind(const QString &kindName) override
    {
        m_kind = kindName;
        m_connection.kind = kindName;
        m_option.kind = kindName;
        g_events << "db " + kindName;
    }
    QString KindName() const override { return m_kind; }
    QString KindDescription() const override { return m_kind + " database"; }
    bool IsConnected() const override { return g_connected; }
    QString ServerVersion() const override { return m_kind + " 1.0"; }
    // The const_cast is needed because the accessor is const but must return a non-const TObject
    // pointer.
    TObject *LogonOption() const override { return const_cast<TLogonOptionToken *>(&m_option); }
    TObject *Connection() const override { return const_cast<TConnectionToken *>(&m_connection); }

private:
    QString m_kind;
    TConnectionToken m_connection;
    TLogonOptionToken m_option;
};

class TRecordingConvertFactory : public IAppConvertObjectFactory
{
public:
    ~TRecordingConvertFactory() override { g_events << "free convert"; }
    void SetConnection(TObject *connection) override
    {
        // The cast holds only because every connection these tests pass in comes from a
        // TRecordingDBFactory.
        g_events << "convert bound to " + static_cast<TConnectionToken *>(connection)->kind;
    }
};

class TRecordingSessionFactory : public IAppSessionObjectFactory
{
public:
    TRecordingSessionFactory() { g_events << "sessions"; }
    ~TRecordingSessionFactory() override { g_events << "free sessions"; }
};

class TRecordingBatchCreator : public IAppBatchFileCreator
{
public:
    ~TRecordingBatchCreator() override { g_events << "free batch"; }
    void SetLogonOptions(TObject *source, TObject *dest) override
    {
        g_events << "batch " + static_cast<TLogonOptionToken *>(source)->kind + "/"
                        + static_cast<TLogonOptionToken *>(dest)->kind;
    }
};

class TRecordingSessionManager : public IAppSessionManager
{
public:
    // Throws before anything is recorded, so a failed manager leaves no event of its own.
    TRecordingSessionManager()
    {
        if (g_failSessionManager)
            throw AppException("No session folder");
    }
    ~TRecordingSessionManager() override { g_events << "free manager"; }
    void SetBatchFileCreator(IAppBatchFileCreator *creator) override
    {
        // arg on a bool prints 1 or 0, so "manager has batch: 1" means a non-null creator was
        // passed.
        g_events << QString("manager has batch: %1").arg(creator != nullptr);
    }
};

class TRecordingCmdLine : public IAppCmdLineProcessor
{
public:
    // Records the source and destination kinds and whether a session factory was passed; the two
    // convert factories are not checked.
    void SetFactories(IAppDBObjectFactory *sourceDB, IAppDBObjectFactory *destDB, IAppConvertObjectFactory *,
                      IAppConvertObjectFactory *, IAppSessionObjectFactory *sessions) override
    {
        g_events << "cmdline " + sourceDB->KindName() + "/" + destDB->KindName()
                        + (sessions ? " with sessions" : "");
    }
    bool Run() override
    {
        g_events << "cmdline run";
        // Records the call and then throws, so a test can check that the unattended run swallows
        // the failure.
        throw AppException("Session file not found");
    }
};

class TRecordingWindowedRun : public IAppWindowedRun
{
public:
    // Records the title, whether the run counts as windowed while the window is up, and whether
    // TExceptionStat notices an error logged at that moment.
    void RunMainWindow(const QString &title) override
    {
        g_events << "window " + title;
        g_events << QString("windowed %1").arg(IsWindowedApp());
        TLog::GetLogger()->Error("Boom in a window");
        g_events << QString("errors %1").arg(TExceptionStat::HasErrors());
    }
};

class TRecordingReporter : public IErrorReporter
{
public:
    void ShowErrorReport(const QString &message) override { reports << message; }
    QStringList reports;
};

namespace {

// Names that TearDown unregisters; WindowedRun is unregistered on its own because only some tests
// register it.
const QStringList kServiceNames = {
    AppServiceNames::DBObjectFactory, AppServiceNames::DBConvertObjectFactory,
    AppServiceNames::DBToDBSessionObjectFactory, AppServiceNames::LogonBatchFileCreator,
    AppServiceNames::SessionManager, AppServiceNames::DBConvertCmdLineProcessor,
};

class AppObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_events.clear();
        g_failSessionManager = false;
        g_connected = false;
        SetErrorReporter(&reporter);
    }
    void TearDown() override
    {
        // Frees an instance a test left behind; after a run it is already null, and deleting null
        // does nothing.
        delete TApp::InstanceOrNull();
        TRttiUtil::Unregister(AppServiceNames::WindowedRun);
        for (const QString &name : kServiceNames)
            TRttiUtil::Unregister(name);
        SetErrorReporter(nullptr);
    }
    // Tests that skip this call see no types under these names, as the modules-not-built-in test
    // relies on.
    static void RegisterServices()
    {
        TRttiUtil::RegisterType<TRecordingDBFactory>(AppServiceNames::DBObjectFactory);
        TRttiUtil::RegisterType<TRecordingConvertFactory>(AppServiceNames::DBConvertObjectFactory);
        TRttiUtil::RegisterType<TRecordingSessionFactory>(AppServiceNames::DBToDBSessionObjectFactory);
        TRttiUtil::RegisterType<TRecordingBatchCreator>(AppServiceNames::LogonBatchFileCreator);
        TRttiUtil::RegisterType<TRecordingSessionManager>(AppServiceNames::SessionManager);
        TRttiUtil::RegisterType<TRecordingCmdLine>(AppServiceNames::DBConvertCmdLineProcessor);
    }
    TRecordingReporter reporter;
};

} // namespace

// Only exact, case-sensitive short names change: "ora" and "ORA" stay as they are, full names pass
// through, and an empty name stays empty.
TEST(KindNames, NormalizeKindNameMapsOnlyTheExactShortNames)
{
    const QList<QPair<QString, QString>> cases = {
        {"My", "Mysql"},  {"Ora", "Oracle"}, {"PG", "Postgres"}, {"Sql", "MsSql"}, {"Mdb", "Access"},
        {"ora", "ora"},   {"DB2", "DB2"},    {"Oracle", "Oracle"}, {"", ""},        {"ORA", "ORA"},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(NormalizeKindName(input), expected) << input.toStdString();
}

// Only a lower-case ".exe" is stripped, and only once: "a.exe.exe" becomes "a.exe", while "LB.EXE"
// is kept whole.
TEST(AppName, FirstLowerCaseExeIsRemoved)
{
    EXPECT_EQ(TApp::AppNameFromExecutable("/opt/lb/Lumenbridge.exe"), "Lumenbridge");
    EXPECT_EQ(TApp::AppNameFromExecutable("/opt/lb/lumenbridge"), "lumenbridge");
    EXPECT_EQ(TApp::AppNameFromExecutable("C:/Program Files/LB.EXE"), "LB.EXE");
    EXPECT_EQ(TApp::AppNameFromExecutable("/x/a.exe.exe"), "a.exe");
}

// Runs without the fixture, so it asserts first that no earlier test left an instance.
TEST(AppInstance, AccessorsRaiseWithoutAnInstance)
{
    ASSERT_EQ(TApp::InstanceOrNull(), nullptr);
    EXPECT_THROW(TApp::GetInstance(), AppException);
    try {
        ConvertAppInstance();
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "TConvertApp not create.");
    }
    try {
        DBConvertAppInstance();
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "TDBConvertApp not create.");
    }
    EXPECT_FALSE(IsWindowedApp());
}

TEST_F(AppObjectTest, CreatesAndWiresTheServicesInOrder)
{
    RegisterServices();
    TLumenbridge *app = TLumenbridge::GetInstance();
    EXPECT_EQ(app->SourceKind(), "DB2");
    EXPECT_EQ(app->DestKind(), "Oracle");
    // The session factory is made first, then the DB2 source and Oracle destination factories;
    // each convert factory is bound to its side's connection, the batch creator gets both logon
    // options, and the manager gets the creator.
    EXPECT_EQ(g_events, QStringList({"sessions", "db DB2", "db Oracle", "convert bound to DB2",
                                     "convert bound to Oracle", "batch DB2/Oracle", "manager has batch: 1"}));
    EXPECT_EQ(DBGlobalStore::SourceDBObjectFactory(), app->SourceDBObjectFactory());
    EXPECT_EQ(DBGlobalStore::DestDBObjectFactory(), app->DestDBObjectFactory());
    EXPECT_EQ(DBConvertGlobalStore::DestConvertObjectFactory(), app->DestConvertObjectFactory());
    EXPECT_EQ(ConvertGlobalStore::SessionObjectFactory(), app->SessionObjectFactory());
    EXPECT_TRUE(ConvertGlobalStore::UseStandardDateTimeText());
    EXPECT_EQ(ConvertAppInstance(), app);
    EXPECT_EQ(TLumenbridge::GetInstance(), app);

    g_events.clear();
    delete app;
    // Freeing runs in a different order from creation: sessions, both DB factories, both convert
    // factories, and then the manager before the batch creator.
    EXPECT_EQ(g_events, QStringList({"free sessions", "free db DB2", "free db Oracle", "free convert",
                                     "free convert", "free manager", "free batch"}));
    EXPECT_EQ(TApp::InstanceOrNull(), nullptr);
}

TEST_F(AppObjectTest, SecondConstructionCreatesNothing)
{
    RegisterServices();
    TLumenbridge *first = TLumenbridge::GetInstance();
    g_events.clear();
    // A second construction throws SilentAbort before it creates any service, and the first
    // instance stays current.
    EXPECT_THROW(TLumenbridge second, SilentAbort);
    EXPECT_TRUE(g_events.isEmpty());
    EXPECT_EQ(TApp::GetInstance(), first);
    EXPECT_EQ(first->SourceKind(), "DB2");
}

TEST_F(AppObjectTest, FailedConstructionReportsAndLeavesNothing)
{
    RegisterServices();
    g_failSessionManager = true;
    EXPECT_THROW(TLumenbridge::GetInstance(), SilentAbort);
    ASSERT_EQ(reporter.reports.size(), 1);
    // The single report is "Exception: " plus the message, a blank line, and then the system info.
    EXPECT_TRUE(reporter.reports.first().startsWith("Exception: No session folder\r\n\r\nSystem Info: "));
    EXPECT_EQ(TApp::InstanceOrNull(), nullptr);
    // Everything made before the failure was freed again.
    EXPECT_TRUE(g_events.contains("free db DB2"));
    EXPECT_TRUE(g_events.contains("free sessions"));
}

TEST_F(AppObjectTest, SystemInfoHasThreeLinesUntilConnected)
{
    RegisterServices();
    TLumenbridge *app = TLumenbridge::GetInstance();
    QString info;
    app->GetSystemInfo(info);
    const QStringList lines = info.split("\r\n");
    // While not connected the info is three CRLF-separated lines; only the second and third are
    // checked for content.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("System Language: "));
    EXPECT_TRUE(lines[2].startsWith("System Decimal Separator: "));
    QString dbInfo;
    app->GetSourceDBInfo(dbInfo);
    EXPECT_TRUE(dbInfo.isEmpty());

    g_connected = true;
    app->GetSystemInfo(info);
    // Once connected, two version lines built from ServerVersion are appended.
    EXPECT_TRUE(info.endsWith("\r\nSource DB Version: DB2 1.0\r\nDest DB Version: Oracle 1.0"));
    app->GetDestDBInfo(dbInfo);
    // The DB info is the factory's description and version joined by CRLF.
    EXPECT_EQ(dbInfo, "DB Type: Oracle database\r\nVersion: Oracle 1.0");
}

TEST_F(AppObjectTest, ModulesNotBuiltInLeaveTheirServicesAbsent)
{
    // No services are registered here, so every service accessor gives null and the system info
    // still has three lines.
    TLumenbridge *app = TLumenbridge::GetInstance();
    EXPECT_EQ(app->SourceDBObjectFactory(), nullptr);
    EXPECT_EQ(app->GetSourceLogonOption(), nullptr);
    EXPECT_EQ(app->SessionManager(), nullptr);
    QString info;
    app->GetSystemInfo(info);
    EXPECT_EQ(info.split("\r\n").size(), 3);
}

// Any argument at all selects the unattended run: the processor's failure
// is swallowed, no window is made and the instance is freed.
TEST_F(AppObjectTest, UnattendedRunSwallowsProcessorFailureAndFreesTheInstance)
{
    RegisterServices();
    TRttiUtil::RegisterType<TRecordingWindowedRun>(AppServiceNames::WindowedRun);
    TLumenbridge *app = TLumenbridge::GetInstance();
    app->SetArguments({"lumenbridge", "--no-such-option"});
    ASSERT_TRUE(app->IsCommandLineMode());
    g_events.clear();
    app->Run();
    // Only the first two events are compared because the frees that follow the run come after
    // them.
    EXPECT_EQ(g_events.mid(0, 2), QStringList({"cmdline DB2/Oracle with sessions", "cmdline run"}));
    EXPECT_TRUE(g_events.contains("free manager"));
    EXPECT_EQ(TApp::InstanceOrNull(), nullptr);
    EXPECT_FALSE(IsWindowedApp());
    EXPECT_TRUE(reporter.reports.isEmpty());
    EXPECT_FALSE(g_events.contains("window Lumenbridge"));
}

TEST_F(AppObjectTest, UnattendedRunWithoutProcessorStillEnds)
{
    TLumenbridge *app = TLumenbridge::GetInstance();
    app->SetArguments({"lumenbridge", "session=x.uld"});
    app->Run();
    EXPECT_EQ(TApp::InstanceOrNull(), nullptr);
}

TEST_F(AppObjectTest, WindowedRunKeepsAnExceptionLogWhileItLasts)
{
    // Test mode moves the standard paths to a test location; the local struct's destructor turns
    // it off again on any exit from the test.
    QStandardPaths::setTestModeEnabled(true);
    struct LeaveTestMode {
        ~LeaveTestMode() { QStandardPaths::setTestModeEnabled(false); }
    } leaveTestMode;
    TRttiUtil::RegisterType<TRecordingWindowedRun>(AppServiceNames::WindowedRun);
    TLumenbridge *app = TLumenbridge::GetInstance();
    app->SetArguments({"lumenbridge"});
    const QString logName = Settings::ExceptionLogFile();
    // One per-user folder holds the settings and the log, whatever the
    // executable's file is called.
    EXPECT_EQ(QFileInfo(logName).path(), QFileInfo(Settings::ConfigFile()).path());
    QFile::remove(logName);
    app->Run();

    // The window gets the title "Lumenbridge", the run counts as windowed while it lasts, and the
    // logged error is counted.
    EXPECT_EQ(g_events, QStringList({"window Lumenbridge", "windowed 1", "errors 1"}));
    EXPECT_TRUE(FileUtil::ReadTextFile(logName).contains("[error]\tBoom in a window"));
    // Detached after the run: later errors go to neither.
    EXPECT_FALSE(TExceptionStat::IsAttached());
    EXPECT_EQ(TApp::InstanceOrNull(), nullptr);
    TRttiUtil::Unregister(AppServiceNames::WindowedRun);
    QFile::remove(logName);
}

TEST_F(AppObjectTest, HandleExceptionReportsOnlyInTheWindowedRun)
{
    TLumenbridge *app = TLumenbridge::GetInstance();
    // Without a windowed run the exception goes only to the debug memory log; the reporter gets
    // nothing.
    app->HandleException("Lost connection");
    EXPECT_TRUE(reporter.reports.isEmpty());
    EXPECT_TRUE(TDebugHelper::GetLogText().contains("[error]\tLost connection"));
}
