/*
 * Tests the logging pipeline around the global logger: its debug memory log, the error memory log
 * that TExceptionStat attaches, file appenders filtered by level, and the error reporter that
 * shows collected errors. The fixture installs a recording reporter and attaches the error log
 * before each test, then detaches both afterwards, so HasErrors and the reports start empty each
 * time.
 */
#include "app/DebugHelper.h"
#include "app/ErrorReporter.h"
#include "app/ExceptionStat.h"
#include "app/FileLogAppender.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/MemoryLogAppender.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordingReporter : public IErrorReporter
{
public:
    void ShowErrorReport(const QString &message) override { reports << message; }
    QStringList reports;
};

// Attaches the error memory log and a recording error reporter the way the
// windowed run does, and takes both away again.
class ExceptionStatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetErrorReporter(&m_reporter);
        TExceptionStat::Attach();
    }
    void TearDown() override
    {
        TExceptionStat::Detach();
        SetErrorReporter(nullptr);
    }
    RecordingReporter m_reporter;
};

QString FileText(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(DebugHelper, DebugMemoryLogHearsEverythingOnGlobal)
{
    TMemoryLogAppender *debugLog = TLog::DebugMemoryLog();
    // The debug log is capped at 524288 and accepts debug level, so every message sent to the
    // global logger reaches it.
    EXPECT_EQ(debugLog->MaxSize(), 524288);
    EXPECT_EQ(debugLog->Level(), TLogLevel::Debug);
    EXPECT_TRUE(TLog::GetLogger()->Appenders().contains(debugLog));

    TLog::GetLogger()->Debug("DebugHelper marker");
    // Each entry is a tab, the level tag, a tab, the message and a CRLF.
    EXPECT_TRUE(TDebugHelper::GetLogText().contains("\t[debug]\tDebugHelper marker\r\n"));
    TDebugHelper::ClearLog();
    EXPECT_EQ(TDebugHelper::GetLogText(), "");
}

TEST_F(ExceptionStatTest, InfoMessagesReachOnlyTheLogsThatWantThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFileLogAppender cmdlineLog(dir.filePath("cmdline.log"));
    cmdlineLog.SetInfoLevel();
    TFileLogAppender exceptionLog(dir.filePath("exception.log"));
    exceptionLog.SetErrorLevel();
    TLogger *global = TLog::GetLogger();
    global->AddAppender(&cmdlineLog);
    global->AddAppender(&exceptionLog);

    global->Info("a milestone");
    EXPECT_TRUE(FileText(cmdlineLog.FileName()).contains("[info]\ta milestone"));
    EXPECT_TRUE(TDebugHelper::GetLogText().contains("[info]\ta milestone"));
    // An error-level appender ignores an info message completely, to the point of never creating
    // its file.
    EXPECT_FALSE(QFile::exists(exceptionLog.FileName()));
    EXPECT_FALSE(TExceptionStat::HasErrors());

    global->Error("a failure");
    EXPECT_TRUE(FileText(exceptionLog.FileName()).contains("[error]\ta failure"));
    EXPECT_TRUE(TExceptionStat::GetLogText().contains("[error]\ta failure"));
    EXPECT_TRUE(TExceptionStat::HasErrors());

    // The appenders are locals, so they are taken off the global logger before they are destroyed.
    global->RemoveAppender(&cmdlineLog);
    global->RemoveAppender(&exceptionLog);
}

TEST_F(ExceptionStatTest, ReportIfErrorsShowsOnceThenClears)
{
    TExceptionStat::ReportIfErrors("nothing to report");
    EXPECT_TRUE(m_reporter.reports.isEmpty());

    TLog::GetLogger()->Error("went wrong");
    // A report is shown only after an error has been logged, and showing it clears the error
    // state, so the second call shows nothing.
    TExceptionStat::ReportIfErrors("the report");
    EXPECT_EQ(m_reporter.reports, QStringList({"the report"}));
    EXPECT_FALSE(TExceptionStat::HasErrors());

    TExceptionStat::ReportIfErrors("the report");
    EXPECT_EQ(m_reporter.reports.size(), 1);
}

TEST_F(ExceptionStatTest, ErrorMemoryLogKeepsAbout1024Characters)
{
    // 1001 errors overflow the log, which keeps exactly 1024 characters and marks the cut-off text
    // with a leading "......".
    for (int i = 0; i < 1001; ++i)
        TLog::GetLogger()->Error("repeated failure");
    EXPECT_EQ(TExceptionStat::GetLogText().size(), 1024);
    EXPECT_TRUE(TExceptionStat::GetLogText().startsWith("......"));
}

TEST_F(ExceptionStatTest, DetachedErrorLogHasNoErrors)
{
    const qsizetype attached = TLog::GetLogger()->Appenders().size();
    // SetUp already attached the log, so a second Attach adds no appender; Detach then removes one
    // and clears HasErrors.
    TExceptionStat::Attach();
    EXPECT_EQ(TLog::GetLogger()->Appenders().size(), attached);

    TLog::GetLogger()->Error("before detach");
    EXPECT_TRUE(TExceptionStat::HasErrors());
    TExceptionStat::Detach();
    EXPECT_FALSE(TExceptionStat::HasErrors());
    EXPECT_EQ(TLog::GetLogger()->Appenders().size(), attached - 1);

    TLog::GetLogger()->Error("after detach");
    // Errors logged after detaching are not counted, so nothing is reported.
    TExceptionStat::ReportIfErrors("not shown");
    EXPECT_TRUE(m_reporter.reports.isEmpty());
}

TEST(ErrorReporter, DefaultReporterWritesToStandardError)
{
    RecordingReporter installed;
    SetErrorReporter(&installed);
    EXPECT_EQ(&ErrorReporter(), &installed);
    SetErrorReporter(nullptr);
    EXPECT_NE(&ErrorReporter(), &installed);

    ::testing::internal::CaptureStderr();
    // With the reporter reset to null, the default reporter writes the message and a newline to
    // standard error.
    ErrorReporter().ShowErrorReport("report text");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "report text\n");
}
