// The log outputer's lines in the run's log file, and how convert outputers
// attach to and detach from a convert status.
#include "LogFileTexts.h"

#include "app/AppException.h"
#include "engine/ConvertOutputer.h"
#include "engine/ConvertStatus.h"
#include "engine/LogConvertOutputer.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture that gives each test a log outputer writing into a fresh temporary folder and attached
// to m_status, so that raising events on m_status writes lines that Lines() reads back.
class LogConvertOutputerTest : public ::testing::Test
{
protected:
    // Stops the test early if the temporary folder could not be made; SetStatus must come before
    // Attach, since Attach without a status throws AppException.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_logFile = m_dir.filePath(QStringLiteral("run.log"));
        m_outputer = std::make_unique<TLogConvertOutputer>(m_logFile);
        m_outputer->SetStatus(&m_status);
        m_outputer->Attach();
    }

    // What the converter does at the end of an item, with a chosen run time.
    void EndItem(qint64 converted, qint64 errors, double elapsedMs)
    {
        m_status.ConvertedRows = converted;
        m_status.ErrorRows = errors;
        // StartTick is fixed at 1000, so EndTick minus StartTick is exactly elapsedMs; for
        // example, 5000 ms shows as 00:00:05.
        m_status.StartTick = 1000;
        m_status.EndTick = 1000 + elapsedMs;
        // Stops the test rather than call an empty OnEnd if Attach left no end handler on the
        // status.
        ASSERT_TRUE(m_status.OnEnd);
        m_status.OnEnd(m_status);
    }

    // Stamps are stripped; an empty log gives an empty list, and a file that cannot be opened
    // gives one "<cannot open ...>" entry.
    QStringList Lines() const { return LogFileTexts(m_logFile); }

    QTemporaryDir m_dir;
    QString m_logFile;
    TConvertStatus m_status;
    // Declared after m_status, so it is destroyed first, while the status it attached to still
    // exists.
    std::unique_ptr<TLogConvertOutputer> m_outputer;
};

TEST_F(LogConvertOutputerTest, ClosingLineCountsRecordsElapsedTimeAndFailedRows)
{
    // 3 error rows add ".  3 rows can not convert." (two spaces) after the elapsed time.
    EndItem(1197, 3, 5000);
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("1197 records    Elapsed: 00:00:05.  3 rows can not convert.")});
}

TEST_F(LogConvertOutputerTest, ClosingLineWithoutFailedRowsHasNoErrorPart)
{
    // 3723400 ms is 3723.4 s, which is 1 h 2 min 3.4 s, so the line shows 01:02:03; with 0 error
    // rows the error part is left out.
    EndItem(1200, 0, 3723400);
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("1200 records    Elapsed: 01:02:03")});
}

TEST_F(LogConvertOutputerTest, DescriptionsPrecedeTheClosingLineOnlyWhenBothAreKnown)
{
    m_status.SourceDescription = QStringLiteral("Source: DB2 table SALES.ORDERS");
    m_status.TargetDescription = QStringLiteral("Target: Oracle table SALES.ORDERS");
    // The first item has both descriptions, so they are written before its closing line; the
    // second item has no target description, so only its closing line appears. The expectations
    // also show rounding to the nearest second: 999 ms gives 00:00:01 and 1500 ms gives 00:00:02.
    EndItem(10, 0, 999);
    m_status.TargetDescription.clear();
    EndItem(11, 1, 1500);
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Source: DB2 table SALES.ORDERS"),
                                    QStringLiteral("Target: Oracle table SALES.ORDERS"),
                                    QStringLiteral("10 records    Elapsed: 00:00:01"),
                                    QStringLiteral("11 records    Elapsed: 00:00:02.  1 rows can not convert.")}));
}

TEST_F(LogConvertOutputerTest, ErrorsAndStopReasonAreLoggedStartAndProgressAreNot)
{
    m_status.TotalRows = 100;
    m_status.Reset(); // raises OnStart
    m_status.LastError = QStringLiteral("Set Value Error, at  Row 4, Col: 2 [NAME], Value: abc");
    m_status.RaiseError();
    m_status.ConvertedRows = 5;
    // Progress, like the start raised by Reset, adds no line, even with ConvertedRows and
    // TotalRows set.
    m_status.RaiseProgress();
    m_status.StopMessage = QStringLiteral("Maxinum error count (3) exceeded. ");
    // The stop message is written as given, trailing space included.
    m_status.RaiseStopReason();
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Set Value Error, at  Row 4, Col: 2 [NAME], Value: abc"),
                                    QStringLiteral("Maxinum error count (3) exceeded. ")}));
}

TEST_F(LogConvertOutputerTest, FinishUsesTheRunsOwnClock)
{
    m_status.Reset();
    m_status.ConvertedRows = 7;
    m_status.Finish();
    // Finish sets EndTick itself from the run's clock, not from a value the test chose.
    EXPECT_GE(m_status.EndTick, m_status.StartTick);
    // The time itself depends on the machine.
    const QStringList lines = Lines();
    // Checked before lines.first(), which must not be reached on an empty list.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^7 records    Elapsed: \\d\\d:\\d\\d:\\d\\d$")).match(lines.first()).hasMatch())
        << lines.first().toStdString();
}

TEST(OutputerTest, OutputWithoutLogFileWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Default-constructed with no log file name and never attached; Output is called directly.
    TLogConvertOutputer outputer;
    EXPECT_TRUE(outputer.LogFileName().isEmpty());
    EXPECT_NO_THROW(outputer.Output(QStringLiteral("Start Convert")));
    // With no file name, Output neither throws nor creates any file in the folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // Once a name is set, later Output calls append stamped lines in call order.
    outputer.SetLogFileName(dir.filePath(QStringLiteral("later.log")));
    outputer.Output(QStringLiteral("Start Convert"));
    outputer.Output(QStringLiteral("End Convert"));
    EXPECT_EQ(LogFileTexts(outputer.LogFileName()),
              (QStringList{QStringLiteral("Start Convert"), QStringLiteral("End Convert")}));
}

TEST(OutputerTest, UnwritableLogFileRaises)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TLogConvertOutputer outputer(dir.filePath(QStringLiteral("no-such-folder/run.log")));
    // A folder that does not exist makes Output throw AppException instead of dropping the line.
    EXPECT_THROW(outputer.Output(QStringLiteral("Start Convert")), AppException);
}

// Records which handler each event reached.
class TRecordingConvertOutputer : public TConvertOutputer
{
public:
    // The call list is not owned and must outlive the outputer.
    explicit TRecordingConvertOutputer(QStringList *calls) : m_calls(calls) {}
    void Attach() override { TConvertOutputer::Attach(); }

protected:
    void HandleError(TConvertStatus &status) override { Record("Error", status); }
    void HandleStopReason(TConvertStatus &status) override { Record("StopReason", status); }
    void HandleStart(TConvertStatus &status) override { Record("Start", status); }
    void HandleEnd(TConvertStatus &status) override { Record("End", status); }
    void HandleProgress(TConvertStatus &status) override { Record("Progress", status); }

private:
    void Record(const char *name, TConvertStatus &status)
    {
        // An event raised by a status other than the one given to SetStatus is marked " (other
        // status)", so it fails the expected lists.
        m_calls->append(QString::fromLatin1(name) + (&status == Status() ? QString() : QStringLiteral(" (other status)")));
    }
    QStringList *m_calls;
};

// Counts how many of the five events hold a handler, judged by each event's truth value; the
// result is 0 to 5.
int HandlerCount(const TConvertStatus &status)
{
    int count = 0;
    for (const TConvertStatus::TEvent *event :
         {&status.OnStart, &status.OnEnd, &status.OnError, &status.OnStopReason, &status.OnProgress})
        count += *event ? 1 : 0;
    return count;
}

TEST(ConvertOutputerTest, EachEventReachesItsHandlerOnce)
{
    QStringList calls;
    TConvertStatus status;
    TRecordingConvertOutputer outputer(&calls);
    outputer.SetStatus(&status);
    outputer.Attach();
    // The second Attach must not stack a second handler, or every event below would be recorded
    // twice.
    outputer.Attach(); // again at the next run: still one handler per event
    EXPECT_TRUE(outputer.IsAttached());

    status.Reset();
    status.RaiseProgress();
    status.RaiseError();
    status.RaiseStopReason();
    status.Finish();
    // One entry per event, in the order raised; Reset raises Start and Finish raises End.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Start"), QStringLiteral("Progress"), QStringLiteral("Error"),
                                  QStringLiteral("StopReason"), QStringLiteral("End")}));
}

TEST(ConvertOutputerTest, AttachWithoutStatusRaises)
{
    QStringList calls;
    TRecordingConvertOutputer outputer(&calls);
    // Attach throws and leaves the outputer unattached.
    EXPECT_THROW(outputer.Attach(), AppException);
    EXPECT_FALSE(outputer.IsAttached());
}

TEST(ConvertOutputerTest, DestroyedOutputerLeavesNoHandlerBehind)
{
    QStringList calls;
    TConvertStatus status;
    {
        TRecordingConvertOutputer outputer(&calls);
        outputer.SetStatus(&status);
        outputer.Attach();
        ASSERT_EQ(HandlerCount(status), 5);
    }
    // The outputer's destructor cleared all five handlers, so the events below reach nothing
    // freed.
    EXPECT_EQ(HandlerCount(status), 0);
    status.Reset();
    status.RaiseError();
    status.Finish();
    EXPECT_TRUE(calls.isEmpty());
}

TEST(ConvertOutputerTest, DetachKeepsHandlersItDidNotInstall)
{
    QStringList calls;
    TConvertStatus status;
    int foreignCalls = 0;
    auto outputer = std::make_unique<TRecordingConvertOutputer>(&calls);
    outputer->SetStatus(&status);
    outputer->Attach();
    // Replaces the outputer's progress handler after Attach.
    status.OnProgress = [&foreignCalls](TConvertStatus &) { ++foreignCalls; };
    outputer.reset();
    // Only the foreign progress handler is left, so the destructor cleared just the handlers that
    // were still the outputer's own.
    EXPECT_EQ(HandlerCount(status), 1);
    status.RaiseProgress();
    EXPECT_EQ(foreignCalls, 1);
}

TEST(ConvertOutputerTest, AnotherStatusDetachesFromTheFirst)
{
    QStringList calls;
    TConvertStatus first;
    TConvertStatus second;
    TRecordingConvertOutputer outputer(&calls);
    outputer.SetStatus(&first);
    outputer.Attach();
    // Switching status detaches from the first one, removing its handlers; Attach must then be
    // called again for the second.
    outputer.SetStatus(&second);
    EXPECT_FALSE(outputer.IsAttached());
    EXPECT_EQ(HandlerCount(first), 0);
    outputer.Attach();
    first.RaiseError();
    second.RaiseError();
    // The first status reaches nobody, and the second reaches the handler once, with no "(other
    // status)" mark.
    EXPECT_EQ(calls, QStringList{QStringLiteral("Error")});
}

TEST(ConvertOutputerTest, StatusFreedFirstIsLeftAlone)
{
    QStringList calls;
    TRecordingConvertOutputer outputer(&calls);
    {
        // The status goes first, taking the outputer's handlers with it.
        auto status = std::make_unique<TConvertStatus>();
        outputer.SetStatus(status.get());
        outputer.Attach();
        ASSERT_TRUE(outputer.IsAttached());
    }
    // Once the status is freed, the outputer no longer reports being attached.
    EXPECT_FALSE(outputer.IsAttached());
    outputer.Detach(); // must not write into the freed status
    EXPECT_FALSE(outputer.IsAttached());
}

} // namespace
