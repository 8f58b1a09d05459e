// The window's progress monitor (bar, percent, status and error texts with a
// test clock) and the progress convert outputer that drives it from a
// convert status.
#include "LogFileTexts.h"
#include "RecordingViews.h"

#include "engine/ConvertStatus.h"
#include "engine/GUIProgressMonitor.h"
#include "engine/MockProgressMonitor.h"
#include "engine/ProgressConvertOutputer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A clock the test sets by hand, in milliseconds.
struct TTestClock
{
    // Milliseconds the monitor reads as the current time; tests move it forward to produce elapsed
    // times.
    double Now = 0;
    TGUIProgressMonitor::TClock Function()
    {
        // The lambda captures this, so the clock must live at least as long as the monitor that
        // holds the function.
        return [this] { return Now; };
    }
};

// The monitor is bound to a recording view with the unit word "records" and started at 10000 ms,
// so elapsed time is Now minus 10000.
class GUIProgressMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_monitor.Bind(&m_view, QStringLiteral("records"));
        // Set before Start so the start tick is 10000.
        m_clock.Now = 10000;
        m_monitor.Start();
    }

    // Declared before m_monitor because members are built in declaration order and the monitor's
    // clock function points at m_clock.
    TTestClock m_clock;
    TGUIProgressMonitor m_monitor{m_clock.Function()};
    TRecordingProgressView m_view;
};

TEST_F(GUIProgressMonitorTest, BindingHandsTheViewTheBlueErrorColour)
{
    EXPECT_EQ(m_view.ErrorColour, 0x0000FFu);
    EXPECT_EQ(m_monitor.UnitWord(), QStringLiteral("records"));
}

TEST_F(GUIProgressMonitorTest, KnownTotalGivesPercentElapsedAndRemaining)
{
    // SetTotal sets the bar's maximum at once, before any progress.
    m_monitor.SetTotal(1000);
    EXPECT_EQ(m_view.BarMaximum, 1000);
    m_clock.Now += 2000;
    m_monitor.Progress(250);
    EXPECT_EQ(m_view.BarPosition, 250);
    // 250 of 1000 is 25 %.
    EXPECT_EQ(m_view.PercentText, QStringLiteral("25 %"));
    // 2 s for a quarter: 8 s in all, 6 s to go.
    EXPECT_EQ(m_view.StatusText,
              QStringLiteral("250 records / 1000 records    Elapsed: 00:00:02    Remaining: 00:00:06"));
    EXPECT_EQ(m_view.StatusHint, m_view.StatusText);

    m_clock.Now += 1000;
    m_monitor.Progress(333);
    EXPECT_EQ(m_view.PercentText, QStringLiteral("33 %"));
    // 3 s for 333 of 1000 rows: 9.009 s in all, 6.009 s to go.
    EXPECT_EQ(m_view.StatusText,
              QStringLiteral("333 records / 1000 records    Elapsed: 00:00:03    Remaining: 00:00:06"));
    // 667 of 1000 is 66.7 %, shown as 67 %, so the percent is rounded to the nearest whole number,
    // not cut down.
    m_monitor.Progress(667);
    EXPECT_EQ(m_view.PercentText, QStringLiteral("67 %"));
}

TEST_F(GUIProgressMonitorTest, ProgressActsOnlyOnMultiplesOfTheInterval)
{
    m_monitor.SetTotal(1000);
    m_monitor.SetUpdateInterval(3);
    for (qint64 n = 0; n <= 10; ++n)
        m_monitor.Progress(n);
    // With interval 3, counts 0 to 10 reach the view only at 0, 3, 6 and 9; 10 is not a multiple,
    // so it shows nothing.
    EXPECT_EQ(m_view.Positions, (std::vector<qint64>{0, 3, 6, 9}));
    EXPECT_EQ(m_view.StatusTexts.size(), 4);

    // An interval of 0 is stored as 1, so each count updates the view.
    m_monitor.SetUpdateInterval(0);
    EXPECT_EQ(m_monitor.UpdateInterval(), 1);
}

// -1: the source could not count its rows. 0: it counted none (or the
// count failed that way) and rows arrive anyway.
class ProgressUncountedTotalTest : public GUIProgressMonitorTest, public ::testing::WithParamInterface<qint64>
{
};

TEST_P(ProgressUncountedTotalTest, ShowsRowsWithoutPercentOrRemainingTime)
{
    const qint64 total = GetParam();
    m_monitor.SetTotal(total);
    // With -1 and with 0 the bar's maximum is 0.
    EXPECT_EQ(m_view.BarMaximum, 0);
    // Only -1 marks the total as unknown; 0 is a total that was counted.
    EXPECT_EQ(m_monitor.TotalUnknown(), total == -1);
    m_clock.Now += 4000;
    m_monitor.Progress(40);
    // The status shows "> 40" in place of the total, and no time remains.
    EXPECT_EQ(m_view.StatusText, QStringLiteral("40 records / > 40 records    Elapsed: 00:00:04    Remaining: 00:00:00"));
    EXPECT_TRUE(m_view.PercentText.isEmpty());
    m_monitor.FinishAt(57);
    EXPECT_TRUE(m_view.PercentText.isEmpty());
    // For 0 the bar stays at its maximum of 0; for -1 FinishAt raises the maximum to the final
    // count.
    EXPECT_LE(m_view.BarPosition, m_view.BarMaximum);
}

INSTANTIATE_TEST_SUITE_P(Totals, ProgressUncountedTotalTest, ::testing::Values(-1, 0));

TEST_F(GUIProgressMonitorTest, UnknownTotalBarGrowsWithTheCountAndEndsFull)
{
    m_monitor.SetTotal(-1);
    m_monitor.Progress(40);
    // The maximum stays one above the count, so the bar is never full while rows still arrive: 40
    // rows give 41.
    EXPECT_EQ(m_view.BarMaximum, 41);
    EXPECT_EQ(m_view.BarPosition, 40);
    // At the end the maximum equals the final count, and the bar is full.
    m_monitor.FinishAt(57);
    EXPECT_EQ(m_view.BarMaximum, 57);
    EXPECT_EQ(m_view.BarPosition, 57);
}

TEST_F(GUIProgressMonitorTest, TotalZeroKeepsTheBarEmpty)
{
    m_monitor.SetTotal(0);
    // A counted total of 0 is not unknown, so the bar does not grow with the rows: both values
    // stay 0 after 40 rows.
    m_monitor.Progress(40);
    EXPECT_EQ(m_view.BarMaximum, 0);
    EXPECT_EQ(m_view.BarPosition, 0);
}

TEST_F(GUIProgressMonitorTest, KnownTotalAfterAnUnknownOneIsKnownAgain)
{
    m_monitor.SetTotal(-1);
    // A later known total clears the unknown state, and the percent comes back.
    m_monitor.SetTotal(100);
    EXPECT_FALSE(m_monitor.TotalUnknown());
    m_monitor.Progress(50);
    EXPECT_EQ(m_view.BarMaximum, 100);
    EXPECT_EQ(m_view.PercentText, QStringLiteral("50 %"));
}

TEST_F(GUIProgressMonitorTest, MoreRowsThanTheTotalKeepTheBarFullAndNothingRemaining)
{
    m_monitor.SetTotal(100);
    m_clock.Now += 3000;
    // The position is held at the total, 100, and the remaining time shows 0 rather than going
    // below it.
    m_monitor.Progress(150);
    EXPECT_EQ(m_view.BarPosition, 100);
    EXPECT_EQ(m_view.StatusText, QStringLiteral("150 records / 100 records    Elapsed: 00:00:03    Remaining: 00:00:00"));
}

TEST_F(GUIProgressMonitorTest, FinishAtShowsTheEndPositionAndPercent)
{
    m_monitor.SetTotal(200);
    m_monitor.SetUpdateInterval(100);
    m_monitor.FinishAt(150); // not a multiple: the end is always shown
    EXPECT_EQ(m_view.BarPosition, 150);
    // 150 of 200 is 75 %.
    EXPECT_EQ(m_view.PercentText, QStringLiteral("75 %"));
}

TEST_F(GUIProgressMonitorTest, ResetEmptiesBarAndTextsAppendStatusExtendsTheStatus)
{
    m_monitor.SetTotal(10);
    m_monitor.Progress(5);
    m_monitor.SetErrorText(QStringLiteral("Error, please see log.    "));
    EXPECT_EQ(m_view.ErrorHint, QStringLiteral("Error, please see log.    "));
    // Reset empties the bar, the status, error and percent texts.
    m_monitor.Reset();
    EXPECT_EQ(m_view.BarPosition, 0);
    EXPECT_TRUE(m_view.StatusText.isEmpty());
    EXPECT_TRUE(m_view.ErrorText.isEmpty());
    EXPECT_TRUE(m_view.PercentText.isEmpty());

    m_monitor.SetStatusText(QStringLiteral("3 tables"));
    // AppendStatus joins the new text to the current status with four blanks between them.
    m_monitor.AppendStatus(QStringLiteral("Total Records: 12"));
    EXPECT_EQ(m_view.StatusText, QStringLiteral("3 tables    Total Records: 12"));
    EXPECT_EQ(m_view.StatusHint, m_view.StatusText);
}

// Without a view the monitor still works out bar position, percent and status, and its getters
// return them.
TEST(GUIProgressMonitorUnboundTest, KeepsItsValuesWithoutAView)
{
    TTestClock clock;
    TGUIProgressMonitor monitor(clock.Function());
    monitor.SetTotal(4);
    monitor.Progress(2);
    EXPECT_EQ(monitor.BarPosition(), 2);
    EXPECT_EQ(monitor.PercentText(), QStringLiteral("50 %"));
    EXPECT_TRUE(monitor.StatusText().startsWith(QStringLiteral("2 records / 4 records")));
}

// The mock is used through the base class; the test passes when none of the calls fail.
TEST(MockProgressMonitorTest, AcceptsEveryCall)
{
    TMockProgressMonitor mock;
    TProgressMonitor &monitor = mock;
    monitor.SetTotal(-1);
    monitor.Progress(0);
    monitor.Progress(7);
    monitor.FinishAt(7);
    monitor.SetErrorText(QStringLiteral("x"));
    monitor.SetStatusText(QStringLiteral("y"));
    monitor.Reset();
    SUCCEED();
}

// ---- the convert outputer of the window ----

struct TIntervalCase
{
    qint64 TotalRows;
    qint64 Interval;
};

// gtest's printer for the parameter, used in test output; it names only the total.
void PrintTo(const TIntervalCase &c, std::ostream *os)
{
    *os << c.TotalRows << " rows";
}

class ProgressUpdateIntervalTest : public ::testing::TestWithParam<TIntervalCase>
{
};

TEST_P(ProgressUpdateIntervalTest, FollowsTheTotal)
{
    EXPECT_EQ(TProgressConvertOutputer::UpdateIntervalFor(GetParam().TotalRows), GetParam().Interval);
}

// The table shows interval 1 up to 100 rows, then total / 100 rounded up (101 gives 2, 250 gives
// 3), capped at 100 from 10000 rows on; -1 and 0 give 1.
INSTANTIATE_TEST_SUITE_P(Table, ProgressUpdateIntervalTest,
                         ::testing::Values(TIntervalCase{-1, 1}, TIntervalCase{0, 1}, TIntervalCase{50, 1},
                                           TIntervalCase{99, 1}, TIntervalCase{100, 1}, TIntervalCase{101, 2},
                                           TIntervalCase{250, 3}, TIntervalCase{10000, 100},
                                           TIntervalCase{10001, 100}, TIntervalCase{2000000, 100}));

class ProgressConvertOutputerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_outputer.Bind(&m_view, &m_messages);
        m_outputer.SetStatus(&m_status);
        // After Attach the status's Reset, RaiseProgress, RaiseError and OnEnd reach the outputer
        // and, through it, the bound views.
        m_outputer.Attach();
    }

    // What the converter does at the end of an item, with a chosen run time.
    void EndItem(double elapsedMs)
    {
        // EndTick minus StartTick is the run time the end text shows; 5000 gives 00:00:05.
        m_status.StartTick = 1000;
        m_status.EndTick = 1000 + elapsedMs;
        m_status.OnEnd(m_status);
    }

    QTemporaryDir m_dir;
    TTestClock m_clock;
    // Built after m_clock, whose function it keeps.
    TProgressConvertOutputer m_outputer{m_clock.Function()};
    TRecordingProgressView m_view;
    TRecordingMessageView m_messages;
    TConvertStatus m_status;
};

// Runs rows 1..Rows through the status and expects the bar to move on the
// multiples of the interval the total calls for.
struct TRunCase
{
    qint64 TotalRows;
    qint64 Rows;
    qint64 Interval;
};

void PrintTo(const TRunCase &c, std::ostream *os)
{
    *os << c.TotalRows << " rows";
}

class ProgressConvertOutputerRunTest : public ProgressConvertOutputerTest,
                                       public ::testing::WithParamInterface<TRunCase>
{
};

TEST_P(ProgressConvertOutputerRunTest, BarMovesEveryIntervalRows)
{
    const TRunCase run = GetParam();
    // Positions already holds what binding put there, so the run compares only its own.
    m_view.Positions.clear(); // binding reset the bar
    m_status.TotalRows = run.TotalRows;
    // Reset takes the interval from TotalRows, checked just below.
    m_status.Reset();
    EXPECT_EQ(m_outputer.Monitor().UpdateInterval(), run.Interval);
    for (qint64 row = 1; row <= run.Rows; ++row) {
        m_status.ConvertedRows = row;
        m_status.RaiseProgress();
    }
    // Reset shows 0 first, then each multiple; for 250 rows at interval 3 that is 0, 3, up to 249.
    std::vector<qint64> expected;
    for (qint64 n = 0; n <= run.Rows; n += run.Interval)
        expected.push_back(n);
    EXPECT_EQ(m_view.Positions, expected);
}

INSTANTIATE_TEST_SUITE_P(Totals, ProgressConvertOutputerRunTest,
                         ::testing::Values(TRunCase{50, 50, 1}, TRunCase{250, 250, 3}, TRunCase{10000, 450, 100},
                                           TRunCase{2000000, 450, 100}, TRunCase{-1, 20, 1}));

TEST_F(ProgressConvertOutputerTest, StartRestartsTheClockAndShowsZero)
{
    m_clock.Now = 50000;
    m_status.TotalRows = 400;
    m_status.Reset();
    // Reset reads the clock as the new start tick.
    EXPECT_EQ(m_outputer.Monitor().StartTick(), 50000);
    EXPECT_EQ(m_view.BarMaximum, 400);
    EXPECT_EQ(m_view.PercentText, QStringLiteral("0 %"));
    EXPECT_EQ(m_view.StatusText, QStringLiteral("0 records / 400 records    Elapsed: 00:00:00    Remaining: 00:00:00"));

    m_clock.Now += 1000;
    m_status.ConvertedRows = 100;
    m_status.RaiseProgress();
    // 100 of 400 rows in 1 s means 4 s in all, 3 s to go.
    EXPECT_EQ(m_view.StatusText, QStringLiteral("100 records / 400 records    Elapsed: 00:00:01    Remaining: 00:00:03"));
}

TEST_F(ProgressConvertOutputerTest, UnknownTotalShowsRowsWithoutPercent)
{
    m_status.TotalRows = -1;
    m_status.Reset();
    m_status.ConvertedRows = 7;
    m_status.RaiseProgress();
    EXPECT_TRUE(m_view.PercentText.isEmpty());
    EXPECT_EQ(m_view.StatusText, QStringLiteral("7 records / > 7 records    Elapsed: 00:00:00    Remaining: 00:00:00"));
    EndItem(2000);
    // At the end the maximum becomes the converted count, 7, and the bar is full.
    EXPECT_EQ(m_view.BarMaximum, 7);
    EXPECT_EQ(m_view.BarPosition, 7);
    EXPECT_TRUE(m_view.PercentText.isEmpty());
}

TEST_F(ProgressConvertOutputerTest, EndTextWithDescriptionsFailedRowsAndStopReason)
{
    m_outputer.SetLogFileName(m_dir.filePath(QStringLiteral("window.log")));
    m_status.TotalRows = 1200;
    m_status.Reset();
    m_status.ConvertedRows = 1197;
    m_status.ErrorRows = 3;
    m_status.SourceDescription = QStringLiteral("DB2 table SALES.ORDERS");
    m_status.TargetDescription = QStringLiteral("Oracle table SALES.ORDERS");
    m_status.LastError = QStringLiteral("Write Data Error, at:  Row 17");
    m_status.StopMessage = QStringLiteral("Maxinum error count (3) exceeded. ");
    EndItem(5000);

    // The end text gives the converted rows, the elapsed time, both descriptions and the failed
    // rows; the same single line goes to the status, the message list and the log file.
    const QString text = QStringLiteral("1197 records,    Elapsed: 00:00:05.    DB2 table SALES.ORDERS,    "
                                        "Oracle table SALES.ORDERS.    3 rows can not convert.");
    EXPECT_EQ(m_view.StatusText, text);
    EXPECT_EQ(m_messages.Lines, QStringList{text});
    EXPECT_EQ(LogFileTexts(m_outputer.LogFileName()), QStringList{text});
    // With failed rows, the error text is "Error, please see log." followed by the stop message.
    EXPECT_EQ(m_view.ErrorText, QStringLiteral("Error, please see log.    Maxinum error count (3) exceeded. "));
    EXPECT_EQ(m_view.ErrorHint, m_view.ErrorText);
    EXPECT_EQ(m_view.BarPosition, 1197);
    // The end shows 100 % and the converted count, even though only 1197 of 1200 counted rows
    // converted.
    EXPECT_EQ(m_view.PercentText, QStringLiteral("100 %"));
}

TEST_F(ProgressConvertOutputerTest, EndTextOfACleanRunSetsNoErrorText)
{
    m_status.TotalRows = 1000;
    m_status.Reset();
    m_status.ConvertedRows = 1200;
    m_status.FixTotal(); // counted 1000, converted 1200 without errors
    // 61400 ms shows as 00:01:01; the part of a second is dropped.
    EndItem(61400);
    // Without descriptions or failed rows the text ends after the elapsed time.
    EXPECT_EQ(m_view.StatusText, QStringLiteral("1200 records,    Elapsed: 00:01:01.    "));
    EXPECT_EQ(m_view.BarMaximum, 1200);
    EXPECT_EQ(m_view.BarPosition, 1200);
    EXPECT_TRUE(m_view.ErrorText.isEmpty());
}

TEST_F(ProgressConvertOutputerTest, StopMessageAloneIsTheErrorText)
{
    m_status.TotalRows = 10;
    m_status.Reset();
    m_status.StopMessage = QStringLiteral("Maxinum error count (1) exceeded. ");
    m_status.RaiseStopReason();
    EXPECT_TRUE(m_messages.Lines.isEmpty()); // the stop reason shows at the end only
    EndItem(0);
    // With no failed rows the error text is the stop message alone, without the "please see log"
    // prefix.
    EXPECT_EQ(m_view.ErrorText, QStringLiteral("Maxinum error count (1) exceeded. "));
}

TEST_F(ProgressConvertOutputerTest, RowErrorsGoToTheMessageListClearEmptiesIt)
{
    m_status.TotalRows = 10;
    m_status.Reset();
    m_status.LastError = QStringLiteral("Read Data Error, at:  Row 2\r\nbad value");
    // A row error goes to the list as it is, line break included.
    m_status.RaiseError();
    EXPECT_EQ(m_messages.Lines, QStringList{m_status.LastError});

    // Clear calls the message view's Clear once and also empties the bar and the status.
    m_outputer.Clear();
    EXPECT_TRUE(m_messages.Lines.isEmpty());
    EXPECT_EQ(m_messages.Clears, 1);
    EXPECT_EQ(m_view.BarPosition, 0);
    EXPECT_TRUE(m_view.StatusText.isEmpty());
}

TEST_F(ProgressConvertOutputerTest, RowErrorsPastTheListedNumberGoOnlyToTheLogFileAndTheListSaysSoOnce)
{
    const QString logFile = m_dir.filePath(QStringLiteral("run.log"));
    m_outputer.SetLogFileName(logFile);
    const qint64 listed = TProgressConvertOutputer::MaxListedRowErrors;
    for (int item = 0; item < 2; ++item) {
        m_status.TotalRows = 5000;
        m_status.Reset();
        // Each item raises 50 errors more than the list takes, and two items run one after the
        // other.
        for (qint64 row = 1; row <= listed + 50; ++row) {
            m_status.LastError = QStringLiteral("Write Data Error, at:  Row %1").arg(row);
            m_status.RaiseError();
        }
    }
    // Per item: the listed errors and the one note; the next item lists anew.
    ASSERT_EQ(m_messages.Lines.size(), 2 * (listed + 1));
    EXPECT_EQ(m_messages.Lines[listed - 1], QStringLiteral("Write Data Error, at:  Row %1").arg(listed));
    // The note sits right after the last listed error.
    EXPECT_TRUE(m_messages.Lines[listed].startsWith(QStringLiteral("More than %1 rows of this item failed").arg(listed)))
        << m_messages.Lines[listed].toStdString();
    EXPECT_TRUE(m_messages.Lines[listed].endsWith(QStringLiteral("the log file holds them.")));
    // The second item's list starts again at row 1.
    EXPECT_EQ(m_messages.Lines[listed + 1], QStringLiteral("Write Data Error, at:  Row 1"));

    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The log holds every error of both items, listed or not: 2 × (listed + 50).
    EXPECT_EQ(logged.count(QStringLiteral("Write Data Error")), 2 * (listed + 50));
    EXPECT_TRUE(logged.contains(QStringLiteral("Row %1").arg(listed + 50))) << "the last error of the item is in the log";
}

// With no view bound the outputer takes every event and Clear, and its monitor can still be read.
TEST(ProgressConvertOutputerUnboundTest, WorksWithoutViews)
{
    TConvertStatus status;
    TProgressConvertOutputer outputer;
    outputer.SetStatus(&status);
    outputer.Attach();
    status.TotalRows = 3;
    status.Reset();
    status.ConvertedRows = 3;
    status.RaiseProgress();
    status.LastError = QStringLiteral("x");
    status.RaiseError();
    status.Finish();
    outputer.Clear();
    EXPECT_EQ(outputer.Monitor().BarPosition(), 0);
}

} // namespace
