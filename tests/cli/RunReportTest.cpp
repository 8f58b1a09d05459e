// What a run reports beyond its log: the summary table, the progress line,
// the per-item results taken from the executor, and stop stopSignals.
#include "CliTestSupport.h"

#include "cli/ItemSummary.h"
#include "cli/ItemSummaryOutputer.h"
#include "cli/RunReport.h"
#include "cli/StopSignals.h"
#include "cli/TerminalProgress.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/ExecutableSession.h"

#include <QStringList>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace clitest;

// A session that only has names.
struct TNamedSession : IExecutableSession
{
    // Zero items, so any executor holding this session has nothing to convert. Only the names feed
    // the progress and summary lines.
    int GetItemCount() override { return 0; }
    void ConfigOne(int) override {}
    bool NeedsDataTransfer() override { return false; }
    void AfterConvertOne(int) override {}
    QString GetSourceItemName() override { return "orders"; }
    QString GetDestItemName() override { return "ORDERS"; }
    QString GetSourceType() const override { return "Table"; }
    QString GetDefaultExt() const override { return "uld"; }
    void SaveToFile(const QString &) override {}
    TConvertItem *GetConvertItem() override { return nullptr; }
};

TEST(SummaryTable, ColumnsAlignAndATotalFollowsSeveralItems)
{
    // Fields in order: source, target, status, read, written, rejected, elapsed ms, rejected-row
    // file.
    TItemSummary first{"orders", "ORDERS", "Success", 1200, 1200, 0, 4000, ""};
    TItemSummary second{"customer_addresses", "CUST_ADDR", "Partly", 15, 12, 3, 0, "/docs/Lumenbridge/c_bad.csv"};
    const QString table = SummaryTable::Format({first, second});
    const QStringList lines = table.split('\n');
    // The table ends with '\n', so split leaves an empty string after the total line.
    ASSERT_EQ(lines.size(), 5) << table.toStdString(); // header, two items, total, and the end of the last line
    EXPECT_TRUE(lines.last().isEmpty());
    // Every column starts where its title starts, numbers end where their
    // title ends.
    const QString header = lines[0];
    const QList<QPair<QString, QString>> starts = {
        {"Target", "CUST_ADDR"}, {"Status", "Partly"}, {"Rejected-row file", "/docs/"}};
    // Text columns are left-aligned: each cell starts at the column of its title.
    for (const auto &[title, cell] : starts)
        EXPECT_EQ(lines[2].indexOf(cell), header.indexOf(title)) << title.toStdString();
    // Numbers are right-aligned: "1200" starts 4 characters before the end of "Read", and "15"
    // starts 2 before it.
    const int readEnd = header.indexOf("Read") + 4;
    EXPECT_EQ(lines[1].indexOf("1200") + 4, readEnd);
    EXPECT_EQ(lines[2].indexOf("15 ") + 2, readEnd);
    // The rate divides written rows by seconds: 1200 rows over 4000 ms gives 300.
    EXPECT_EQ(lines[1].simplified(), "orders ORDERS Success 1200 1200 0 00:00:04 300");
    // No time measured: no rate.
    EXPECT_EQ(lines[2].simplified(), "customer_addresses CUST_ADDR Partly 15 12 3 00:00:00 - /docs/Lumenbridge/c_bad.csv");
    // The total sums every column and recomputes the rate: 1212 written over 4000 ms gives 303,
    // not the sum of the item rates.
    EXPECT_EQ(lines[3].simplified(), "Total 1215 1212 3 00:00:04 303");
    // No trailing blanks, even where the last cell of a row is empty, as in the first item's
    // rejected-row file.
    for (const QString &line : lines)
        EXPECT_FALSE(line.endsWith(' ')) << line.toStdString();

    // A single item gives a header, the item line and the trailing empty string: no total.
    EXPECT_EQ(SummaryTable::Format({first}).split('\n').size(), 3) << "no total for one item";
    EXPECT_TRUE(SummaryTable::Format({}).isEmpty());
}

TEST(SummaryTable, DurationsAndRates)
{
    struct TCase
    {
        double ms;
        qint64 rows;
        QString duration;
        qint64 rate;
    };
    // A rate of -1 marks "no time measured" (the table's "-"). The 499 ms case shows the rate uses
    // exact milliseconds, not rounded seconds: 10 rows over 0.499 s gives 20. 3599500 ms rounds to
    // 3600 s, shown as "01:00:00". 360000000 ms is 100 hours, so the hours field grows past two
    // digits.
    const QList<TCase> cases = {
        {0, 10, "00:00:00", -1},
        {499, 10, "00:00:00", 20},
        // Rounded to whole seconds before minutes are taken: never ":60".
        {59600, 596, "00:01:00", 10},
        {3599500, 3600, "01:00:00", 1},
        {360000000, 1, "100:00:00", 0},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(SummaryTable::DurationText(c.ms), c.duration) << c.ms;
        EXPECT_EQ(SummaryTable::RowsPerSecond(c.rows, c.ms), c.rate) << c.ms;
    }
}

TEST(TerminalProgress, TheLineShowsWhatIsKnown)
{
    struct TCase
    {
        qint64 done;
        qint64 total;
        double elapsedMs;
        QString line;
    };
    // At 250 of 1000 rows after 5000 ms: 50 rows/s, and 750 rows left at 50 rows/s gives 15 s.
    // With zero elapsed time there is no rate and no time left. With a total of 0 or -1 the
    // percentage and time left are dropped as well.
    const QList<TCase> cases = {
        {250, 1000, 5000, "orders -> ORDERS  250/1000 rows  25%  50 rows/s  00:00:15 left"},
        {1000, 1000, 2000, "orders -> ORDERS  1000/1000 rows  100%  500 rows/s  00:00:00 left"},
        {0, 1000, 0, "orders -> ORDERS  0/1000 rows  0%"},
        // A source that cannot count its rows.
        {250, -1, 5000, "orders -> ORDERS  250 rows  50 rows/s"},
        {250, 0, 5000, "orders -> ORDERS  250 rows  50 rows/s"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TTerminalProgress::ProgressLine("orders", "ORDERS", c.done, c.total, c.elapsedMs), c.line);
    // The finished line counts written and rejected rows, not read rows, and shows the 2000 ms as
    // "00:00:02".
    EXPECT_EQ(TTerminalProgress::FinishedLine({"orders", "ORDERS", "Partly", 10, 7, 3, 2000, ""}),
              "orders -> ORDERS  Partly  7 rows written, 3 rejected  00:00:02");
}

TEST(TerminalProgress, TheLineIsRewrittenInPlaceWhileAnItemRuns)
{
    TRecordingConsole console;
    TConvertSessionExecutor executor;
    TNamedSession session;
    TTerminalProgress progress(console);
    progress.Start(executor, session);
    TConvertStatus &status = executor.Converter().Status();
    // Before the first item's row loop there is nothing to show.
    progress.Update();
    EXPECT_TRUE(console.ErrText.isEmpty());

    // EndTick 0 marks the item as still running. StartTick is now, so the elapsed time is near
    // zero.
    status.TotalRows = 100;
    status.StartTick = TConvertStatus::NowMs();
    status.EndTick = 0;
    status.ConvertedRows = 40;
    status.ErrorRows = 2;
    progress.Update();
    // Done counts converted and rejected rows together: 40 + 2 = 42 of 100.
    EXPECT_TRUE(console.ErrText.startsWith("\rorders -> ORDERS  42/100 rows  42%")) << console.ErrText.toStdString();
    // "\r" returns to the start of the line and "\x1b[K" erases to its end, so the line is
    // rewritten in place.
    EXPECT_TRUE(console.ErrText.endsWith("\x1b[K")) << "the rest of an older, longer line is erased";
    EXPECT_FALSE(console.ErrText.contains('\n'));

    // A finished item's counters are not shown as progress.
    status.EndTick = status.StartTick + 1;
    console.ErrText.clear();
    progress.Update();
    EXPECT_TRUE(console.ErrText.isEmpty());

    // An open line is ended when the session ends.
    status.EndTick = 0;
    progress.Update();
    progress.Stop();
    EXPECT_TRUE(console.ErrText.endsWith("\x1b[K\n")) << console.ErrText.toStdString();
}

// The executor reports each item through its batch outputer; the counters
// come from its convert status, which the test sets as a run would.
TEST(ItemSummaryOutputer, ItemsTakeTheirCountersOnlyWhenTheirRowLoopRan)
{
    TRecordingConsole console;
    // Only a terminal console gets the closing lines; the next test's consoles leave it unset and
    // see no error text.
    console.Terminal = true;
    TRunOutcome outcome;
    TRunReport report(console, outcome);
    TConvertSessionExecutor executor;
    // With 5 errors allowed, item a's 2 rejected rows stay within the limit.
    executor.Converter().SetErrorsToAllow(5);
    TItemSummaryOutputer items(executor, report);
    TConvertStatus &status = executor.Converter().Status();
    items.ResetItems();

    const auto item = [&](const QString &source, const QString &status) {
        items.BeginItem(source);
        items.SetItemStatus(status);
        items.SetDestItem(source.toUpper());
    };
    // Item a: 10 read = 8 written + 2 rejected, over 3500 - 1000 = 2500 ms.
    status.StartTick = 1000;
    status.EndTick = 3500;
    status.ConvertedRows = 8;
    status.ErrorRows = 2;
    item("a", "Partly");
    // Failed before its row loop: the counters still hold item a's.
    item("b", "Failed");
    // A new StartTick marks item c's row loop as run, even though it took 0 ms, so its 5 rows are
    // taken.
    status.StartTick = 4000;
    status.EndTick = 4000;
    status.ConvertedRows = 5;
    status.ErrorRows = 0;
    item("c", "Success");

    ASSERT_EQ(report.Items().size(), 3);
    const TItemSummary &a = report.Items()[0];
    EXPECT_EQ(QStringList({a.Source, a.Target, a.Status}), QStringList({"a", "A", "Partly"}));
    EXPECT_EQ(QList<qint64>({a.RowsRead, a.RowsWritten, a.RowsRejected}), QList<qint64>({10, 8, 2}));
    EXPECT_EQ(a.ElapsedMs, 2500);
    const TItemSummary &b = report.Items()[1];
    EXPECT_EQ(QList<qint64>({b.RowsRead, b.RowsWritten, b.RowsRejected}), QList<qint64>({0, 0, 0}));
    EXPECT_EQ(b.ElapsedMs, 0);
    EXPECT_EQ(report.Items()[2].RowsWritten, 5);
    // Item a's rejections and item b's failure both reach the outcome, and the failure is the more
    // severe.
    EXPECT_EQ(outcome.ExitCode(), AppExitCode::Failed) << "item b failed; a alone would have been 2";

    // Each item left its closing line on the terminal.
    EXPECT_EQ(console.ErrText.count('\n'), 3);
    EXPECT_TRUE(console.ErrText.contains("b -> B  Failed  0 rows written, 0 rejected  00:00:00"));

    report.PrintSummary();
    // The summary written to standard output is the same table Format builds from the collected
    // items.
    EXPECT_EQ(console.OutText, SummaryTable::Format(report.Items()));
}

TEST(ItemSummaryOutputer, RejectionsBeyondTheAllowedCountFailTheItem)
{
    struct TCase
    {
        int errorsToAllow;
        qint64 rejected;
        QString stopMessage;
        int expected;
    };
    // Five rejections with five allowed is still only Rejected; a sixth fails the item. 0 allowed
    // means no limit. A stop message from the converter fails the item even with only 3
    // rejections.
    const QList<TCase> cases = {
        {5, 5, "", AppExitCode::Rejected},
        {5, 6, "", AppExitCode::Failed},
        {0, 100, "", AppExitCode::Rejected}, // no limit
        {5, 3, "Maxinum error count (5) exceeded. ", AppExitCode::Failed},
    };
    for (const TCase &c : cases) {
        TRecordingConsole console;
        TRunOutcome outcome;
        TRunReport report(console, outcome);
        TConvertSessionExecutor executor;
        executor.Converter().SetErrorsToAllow(c.errorsToAllow);
        TItemSummaryOutputer items(executor, report);
        items.ResetItems();
        TConvertStatus &status = executor.Converter().Status();
        status.StartTick = 10;
        status.EndTick = 20;
        status.ConvertedRows = 1;
        status.ErrorRows = c.rejected;
        status.StopMessage = c.stopMessage;
        items.BeginItem("a");
        items.SetItemStatus("Partly");
        items.SetDestItem("A");
        EXPECT_EQ(outcome.ExitCode(), c.expected) << c.errorsToAllow << " " << c.rejected;
        EXPECT_TRUE(console.ErrText.isEmpty()) << "no terminal, no progress";
    }
}

TEST(StopSignals, TheFirstSignalAsksOnceForAStop)
{
    struct TCase
    {
        int signal;
        const char *name;
    };
    QList<TCase> cases = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}};
#ifdef SIGHUP
    cases.append({SIGHUP, "SIGHUP"});
#endif
    for (const TCase &c : cases) {
        int stops = 0;
        {
            // The handler is installed for the lifetime of this object; the scope ends right after
            // the checks.
            TStopSignals stopSignals([&stops] { ++stops; });
            EXPECT_FALSE(stopSignals.Received());
            stopSignals.Poll();
            EXPECT_EQ(stops, 0);
            // std::raise delivers the signal in this thread before returning. The handler only
            // records it, and the callback runs on the next Poll.
            std::raise(c.signal);
            EXPECT_TRUE(stopSignals.Received());
            EXPECT_EQ(stopSignals.SignalName(), c.name);
            // Two polls after one signal still give a single stop.
            stopSignals.Poll();
            stopSignals.Poll();
            EXPECT_EQ(stops, 1) << c.name;
        }
        // The handler before is back in place.
        const auto handler = std::signal(c.signal, SIG_DFL);
        EXPECT_EQ(handler, SIG_DFL) << c.name;
    }
}

TEST(RunReport, AStopReachesTheSessionBeingExecutedAndAnyLaterOne)
{
    TRecordingConsole console;
    TRunOutcome outcome;
    TRunReport report(console, outcome);
    TConvertSessionExecutor executor;
    // The request is made before any session is known, so it cannot reach this executor's
    // converter yet.
    report.RequestStop();
    EXPECT_TRUE(report.StopRequested());
    EXPECT_FALSE(executor.Converter().IsStopped());
    // A session that starts after the request is stopped at once.
    TNamedSession session;
    // Starting a session applies the pending request at once.
    report.SessionStarted(executor, session);
    EXPECT_TRUE(executor.Converter().IsStopped());
    report.SessionEnded();
}

} // namespace
