// The batch outputers: results written into a grid of items, and a progress
// bar over the items of a run.
#include "RecordingViews.h"

#include "engine/GridBatchOutputer.h"
#include "engine/ProgressBatchOutputer.h"

#include <gtest/gtest.h>

namespace {

// What the executor tells a batch outputer about one item.
void ReportItem(TBatchOutputer &outputer, const QString &source, const QString &status, qint64 rows,
                const QString &dest)
{
    // Makes the calls in the executor's order: the source name picks the item, then status, row
    // count and destination are written to it.
    outputer.BeginItem(source);
    outputer.SetItemStatus(status);
    // A failed item gets no row count, so its rows cell keeps whatever it had.
    if (status != QLatin1String("Failed"))
        outputer.SetItemRows(rows);
    outputer.SetDestItem(dest);
}

TEST(GridBatchOutputerTest, FindsTheItemsRowExactlyFirstThenWithoutCase)
{
    // Two names differ only in case, so exact lookup and lookup without case pick different rows.
    TRecordingItemGrid grid({QStringLiteral("ORDERS"), QStringLiteral("Orders"), QStringLiteral("Dept")});
    TGridBatchOutputer outputer;
    outputer.Bind(&grid);
    // A freshly bound outputer has no current row, shown as -1.
    EXPECT_EQ(outputer.CurrentRow(), -1);

    // The steps run in order, so a name that matches nothing keeps the row of the step before. For
    // example, "EMP" stays on 2 after "DEPT", and "" stays on 0 after "ORDERS".
    const struct
    {
        const char *Name;
        int Row;
    } steps[] = {
        {"Orders", 1},  // exact match, though row 0 matches without case
        {"orders", 0},  // no exact match: the first one without case
        {"DEPT", 2},
        {"EMP", 2},     // no match: the current row stays
        {"ORDERS", 0},
        {"", 0},
    };
    for (const auto &step : steps) {
        outputer.BeginItem(QString::fromLatin1(step.Name));
        EXPECT_EQ(outputer.CurrentRow(), step.Row) << step.Name;
    }
}

TEST(GridBatchOutputerTest, WritesStatusRowsAndDestinationIntoTheCurrentRow)
{
    TRecordingItemGrid grid({QStringLiteral("ORDERS"), QStringLiteral("DEPT"), QStringLiteral("EMP")});
    TGridBatchOutputer outputer;
    outputer.Bind(&grid);
    ReportItem(outputer, QStringLiteral("DEPT"), QStringLiteral("Success"), 42, QStringLiteral("HR.DEPT"));
    // "emp" has no exact match and is found as EMP without case, on row 2.
    ReportItem(outputer, QStringLiteral("emp"), QStringLiteral("Failed"), 0, QStringLiteral("HR.EMP"));

    EXPECT_EQ(grid.Rows[0].Status, QString());
    EXPECT_EQ(grid.Rows[1].Status, QStringLiteral("Success"));
    EXPECT_EQ(grid.Rows[1].Rows, QStringLiteral("42"));
    EXPECT_EQ(grid.Rows[1].Dest, QStringLiteral("HR.DEPT"));
    EXPECT_EQ(grid.Rows[2].Status, QStringLiteral("Failed"));
    EXPECT_EQ(grid.Rows[2].Rows, QString());
    EXPECT_EQ(grid.Rows[2].Dest, QStringLiteral("HR.EMP"));
    EXPECT_TRUE(grid.Choices.isEmpty()); // not a list-type column
}

TEST(GridBatchOutputerTest, NothingIsWrittenBeforeAnItemWasFound)
{
    TRecordingItemGrid grid({QStringLiteral("ORDERS")});
    TGridBatchOutputer outputer;
    outputer.Bind(&grid);
    // DEPT is not in the grid, so no row is current and none of the writes reach row 0.
    ReportItem(outputer, QStringLiteral("DEPT"), QStringLiteral("Success"), 1, QStringLiteral("HR.DEPT"));
    EXPECT_EQ(grid.Rows[0].Status, QString());
    EXPECT_EQ(grid.Rows[0].Rows, QString());
    EXPECT_EQ(grid.Rows[0].Dest, QString());

    // An outputer never bound to a grid takes every call, reset included, without a grid to write
    // to.
    TGridBatchOutputer unbound;
    ReportItem(unbound, QStringLiteral("ORDERS"), QStringLiteral("Success"), 1, QStringLiteral("X"));
    unbound.ResetItems();
}

TEST(GridBatchOutputerTest, ListDestinationGetsMissingNamesAsChoices)
{
    // The flag makes the destination column list-type, and the choices start with one name already
    // in them.
    TRecordingItemGrid grid({QStringLiteral("ORDERS"), QStringLiteral("DEPT")}, true);
    grid.Choices = QStringList{QStringLiteral("HR.ORDERS")};
    TGridBatchOutputer outputer;
    outputer.Bind(&grid);
    ReportItem(outputer, QStringLiteral("ORDERS"), QStringLiteral("Success"), 1, QStringLiteral("HR.ORDERS"));
    ReportItem(outputer, QStringLiteral("DEPT"), QStringLiteral("Success"), 1, QStringLiteral("HR.DEPT"));
    // HR.DEPT is already a choice from the second item, so it is not added twice; the choices keep
    // the order in which names were added.
    ReportItem(outputer, QStringLiteral("ORDERS"), QStringLiteral("Partly"), 1, QStringLiteral("HR.DEPT"));
    EXPECT_EQ(grid.Choices, (QStringList{QStringLiteral("HR.ORDERS"), QStringLiteral("HR.DEPT")}));
    EXPECT_EQ(grid.Rows[0].Dest, QStringLiteral("HR.DEPT"));
    EXPECT_EQ(grid.Rows[1].Dest, QStringLiteral("HR.DEPT"));
}

// The colour is chosen by the exact status text; "failed" in lower case, "Running" and the empty
// text all get the same fallback colour.
TEST(GridBatchOutputerTest, StatusColours)
{
    const struct
    {
        const char *Status;
        quint32 Colour;
    } cases[] = {
        {"Failed", 0xFF0000}, {"Partly", 0x800080}, {"Success", 0x008000},
        {"failed", 0x808000}, {"Running", 0x808000}, {"", 0x808000},
    };
    TRecordingItemGrid grid({QStringLiteral("ORDERS")});
    TGridBatchOutputer outputer;
    outputer.Bind(&grid);
    // One item is selected once, and each status in the loop overwrites the colour and text of
    // that same row.
    outputer.BeginItem(QStringLiteral("ORDERS"));
    for (const auto &c : cases) {
        outputer.SetItemStatus(QString::fromLatin1(c.Status));
        EXPECT_EQ(grid.Rows[0].StatusColour, c.Colour) << c.Status;
        EXPECT_EQ(grid.Rows[0].Status, QString::fromLatin1(c.Status));
    }
}

TEST(GridBatchOutputerTest, ResetEmptiesStatusAndRowsOfEveryRow)
{
    TRecordingItemGrid grid({QStringLiteral("ORDERS"), QStringLiteral("DEPT")});
    TGridBatchOutputer outputer;
    outputer.Bind(&grid);
    ReportItem(outputer, QStringLiteral("ORDERS"), QStringLiteral("Success"), 5, QStringLiteral("HR.ORDERS"));
    ReportItem(outputer, QStringLiteral("DEPT"), QStringLiteral("Partly"), 6, QStringLiteral("HR.DEPT"));
    // The item count, the total and the message are called before the reset to show that the grid
    // rows come through them untouched.
    outputer.SetItemCount(2);
    outputer.FinishAll(11);
    outputer.ShowMessage(QStringLiteral("ignored"));
    outputer.ResetItems();
    for (const auto &row : grid.Rows) {
        EXPECT_EQ(row.Status, QString()) << row.Name.toStdString();
        EXPECT_EQ(row.Rows, QString()) << row.Name.toStdString();
    }
    EXPECT_EQ(grid.Rows[0].Dest, QStringLiteral("HR.ORDERS")); // destinations stay
}

TEST(GridBatchOutputerTest, RowsLostSinceTheItemWasFoundAreNotWritten)
{
    TRecordingItemGrid grid({QStringLiteral("ORDERS"), QStringLiteral("DEPT")});
    TGridBatchOutputer outputer;
    outputer.Bind(&grid);
    outputer.BeginItem(QStringLiteral("DEPT"));
    // The current row now points past the end of the list, and the writes below must leave the
    // remaining row alone.
    grid.Rows.pop_back();
    outputer.SetItemStatus(QStringLiteral("Success"));
    outputer.SetItemRows(3);
    outputer.SetDestItem(QStringLiteral("HR.DEPT"));
    EXPECT_EQ(grid.Rows[0].Status, QString());
}

// The outputer reads time from an injected function, so the test sets elapsed and remaining times
// through m_now.
class ProgressBatchOutputerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_outputer.Bind(&m_view, QStringLiteral("tables"));
        // ResetItems takes the clock reading as the run's start tick, here 5000.
        m_now = 5000;
        m_outputer.ResetItems();
        m_outputer.SetItemCount(3);
    }

    double m_now = 0;
    // The lambda reads m_now at each call; m_now is declared before m_outputer, so it is set when
    // the outputer is built.
    TProgressBatchOutputer m_outputer{[this] { return m_now; }};
    TRecordingProgressView m_view;
};

TEST_F(ProgressBatchOutputerTest, CountsItemsThatDidNotFail)
{
    // SetItemCount in SetUp made the item count the bar maximum.
    EXPECT_EQ(m_view.BarMaximum, 3);
    EXPECT_EQ(m_outputer.Monitor().StartTick(), 5000);
    m_now = 7000;
    ReportItem(m_outputer, QStringLiteral("ORDERS"), QStringLiteral("Success"), 10, QStringLiteral("HR.ORDERS"));
    ReportItem(m_outputer, QStringLiteral("DEPT"), QStringLiteral("Failed"), 0, QStringLiteral("HR.DEPT"));
    m_now = 8000;
    ReportItem(m_outputer, QStringLiteral("EMP"), QStringLiteral("Partly"), 4, QStringLiteral("HR.EMP"));

    // Only items that did not fail count: Success and Partly make 2, and Failed does not.
    EXPECT_EQ(m_outputer.DoneItems(), 2);
    EXPECT_EQ(m_view.BarPosition, 2);
    // 2 of 3 items is 66.7 percent, shown rounded as 67.
    EXPECT_EQ(m_view.PercentText, QStringLiteral("67 %"));
    // 3 s for two of three items: 1.5 s to go, which rounds to even.
    EXPECT_EQ(m_view.StatusText, QStringLiteral("2 tables / 3 tables    Elapsed: 00:00:03    Remaining: 00:00:02"));

    // FinishAll adds the total record count to the end of the last status text.
    m_outputer.FinishAll(14);
    EXPECT_EQ(m_view.StatusText,
              QStringLiteral("2 tables / 3 tables    Elapsed: 00:00:03    Remaining: 00:00:02    Total Records: 14"));
}

TEST_F(ProgressBatchOutputerTest, NoProgressUntilBothNamesOfTheFirstItemAreKnown)
{
    m_view.Positions.clear();
    m_outputer.BeginItem(QStringLiteral("ORDERS"));
    m_outputer.SetItemStatus(QStringLiteral("Success"));
    m_outputer.SetItemRows(10);
    // Status and row count alone do not move the bar for the first item.
    EXPECT_TRUE(m_view.Positions.empty());
    m_outputer.SetDestItem(QStringLiteral("HR.ORDERS"));
    // The bar moves only when the destination is set, to position 1.
    EXPECT_EQ(m_view.Positions, std::vector<qint64>{1});
}

TEST_F(ProgressBatchOutputerTest, ResetForgetsTheItemsOfTheLastRun)
{
    ReportItem(m_outputer, QStringLiteral("ORDERS"), QStringLiteral("Success"), 10, QStringLiteral("HR.ORDERS"));
    m_outputer.ShowMessage(QStringLiteral("Cannot connect"));
    EXPECT_EQ(m_view.ErrorText, QStringLiteral("Cannot connect"));

    // A later clock value, so the reset must take 9000 as the new start tick.
    m_now = 9000;
    m_outputer.ResetItems();
    EXPECT_EQ(m_outputer.DoneItems(), 0);
    EXPECT_EQ(m_outputer.Monitor().StartTick(), 9000);
    EXPECT_EQ(m_view.BarPosition, 0);
    EXPECT_TRUE(m_view.StatusText.isEmpty());
    EXPECT_TRUE(m_view.ErrorText.isEmpty());
    m_view.Positions.clear();
    m_outputer.BeginItem(QStringLiteral("DEPT"));
    m_outputer.SetItemStatus(QStringLiteral("Success"));
    EXPECT_TRUE(m_view.Positions.empty()); // the last run's destination is forgotten
}

} // namespace
