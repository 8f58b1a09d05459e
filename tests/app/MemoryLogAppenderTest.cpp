/*
 * Tests TMemoryLogAppender, which keeps appended lines as one text, each stamped with the time and
 * ended by CRLF. A budget set with SetMaxSize is applied on the 1001st Append and again 1001
 * appends later. Applying it cuts the front of the text so the rest fits exactly, and a run of
 * dots marks the cut. Without a budget, nothing is ever cut.
 */
#include "app/MemoryLogAppender.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

void AppendTimes(TMemoryLogAppender &log, int times, const QString &text = "0123456789")
{
    for (int i = 0; i < times; ++i)
        log.Append(text);
}

} // namespace

TEST(MemoryLogAppender, LinesCarryTimeStampTabAndCrLf)
{
    TMemoryLogAppender log;
    log.Append("[info]\tfirst");
    log.Append("[error]\tsecond");
    // The time stamp is a four-digit year, the date, then the time with milliseconds after a
    // colon.
    static const QRegularExpression line(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\t\\[info\\]\tfirst\r\n"
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\t\\[error\\]\tsecond\r\n$");
    EXPECT_TRUE(line.match(log.Text()).hasMatch()) << log.Text().toStdString();
    log.Clear();
    EXPECT_EQ(log.Text(), "");
}

TEST(MemoryLogAppender, BudgetIsEnforcedOnceEvery1001Appends)
{
    TMemoryLogAppender log;
    log.SetMaxSize(100);
    // Each line is 36 characters: 23 for the stamp, a tab, ten digits and CRLF. So 1000 appends
    // make 36000 characters, far over the budget of 100, yet nothing is cut before the 1001st
    // append.
    AppendTimes(log, 1000);
    EXPECT_GT(log.Text().size(), 100);

    log.Append("last message");
    EXPECT_EQ(log.Text().size(), 100);
    EXPECT_TRUE(log.Text().startsWith("......"));
    EXPECT_TRUE(log.Text().endsWith("\tlast message\r\n"));

    // The next check comes 1001 appends later again.
    AppendTimes(log, 1000);
    EXPECT_GT(log.Text().size(), 100);
    log.Append("again");
    EXPECT_EQ(log.Text().size(), 100);
}

TEST(MemoryLogAppender, TextWithinBudgetIsLeftAlone)
{
    TMemoryLogAppender log;
    log.SetMaxSize(1000000);
    // 1001 lines of 27 characters make 27027, within the budget, so the check on the 1001st append
    // cuts nothing.
    AppendTimes(log, 1001, "x");
    EXPECT_FALSE(log.Text().startsWith("......"));
    EXPECT_EQ(log.Text().count("\r\n"), 1001);
}

TEST(MemoryLogAppender, WithoutBudgetNothingIsCut)
{
    TMemoryLogAppender log;
    AppendTimes(log, 3003);
    EXPECT_EQ(log.Text().count("\r\n"), 3003);
    EXPECT_FALSE(log.Text().startsWith("......"));
}
