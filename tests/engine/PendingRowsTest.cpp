// Rows held until their commit come back, when the target undoes them,
// exactly as they were handed over: position, texts (NULL apart from empty,
// any character), values kept in files, in the order they were added.
#include "db/access/DbLargeValue.h"
#include "engine/PendingRows.h"

#include <gtest/gtest.h>

namespace {

// One row as handed to Add; it serves both as input and as the expected result of Reject.
struct THeldRow
{
    QString Position;
    QStringList Values;
    TLargeValues LargeValues;
};

// A null text, an empty non-null text and "x"; QString's == treats null and empty as equal, so the
// checks compare isNull separately.
QStringList NullAndEmpty()
{
    return {QString(), QLatin1String(""), QStringLiteral("x")};
}

std::vector<THeldRow> Rows()
{
    // Two unpaired surrogates around "a", which is not valid UTF-16, to check that characters come
    // back one for one.
    const QString lonePair = QString(QChar(0xD83D)) + QStringLiteral("a") + QString(QChar(0xDE00));
    // Row 3 has a null position and no values, row 4 an empty non-null position and two nulls, and
    // row 6 has CR LF, a tab and a 300-character text.
    return {
        {QStringLiteral(" Row 1"), {QStringLiteral("1"), QStringLiteral("Ann"), QString()}, {}},
        {QStringLiteral(" Row 2"), NullAndEmpty(), {}},
        {QString(), {}, {}},
        {QLatin1String(""), {QString(), QString()}, {}},
        {QStringLiteral(" Row 5"), {QStringLiteral("Grüße 😀 日本"), lonePair, QStringLiteral("  spaced  ")}, {}},
        {QStringLiteral(" Row 6"), {QStringLiteral("a\r\nb\tc"), QString(300, QChar(u'z'))}, {}},
    };
}

void AddAll(TPendingRows &pending, const std::vector<THeldRow> &rows)
{
    // Rows are added in vector order, which Reject must reproduce.
    for (const THeldRow &row : rows)
        pending.Add(row.Position, row.Values, row.LargeValues);
}

void ExpectSameRows(const TRejectedRows &rejected, const std::vector<THeldRow> &rows, const QString &message)
{
    // Asserted, so the indexing below stays within both lists.
    ASSERT_EQ(rejected.size(), static_cast<qsizetype>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRejectedRow &got = rejected.at(static_cast<qsizetype>(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(got.Position, rows[i].Position);
        EXPECT_EQ(got.Position.isNull(), rows[i].Position.isNull());
        ASSERT_EQ(got.Values.size(), rows[i].Values.size());
        for (qsizetype v = 0; v < got.Values.size(); ++v) {
            EXPECT_EQ(got.Values.at(v), rows[i].Values.at(v)) << v;
            EXPECT_EQ(got.Values.at(v).isNull(), rows[i].Values.at(v).isNull()) << v;
        }
        EXPECT_EQ(got.LargeValues, rows[i].LargeValues);
        // Every row rejected from the pending set carries the given message, a false
        // StatementFailed, no description and a true Filed.
        EXPECT_EQ(got.Message, message);
        EXPECT_FALSE(got.StatementFailed);
        EXPECT_TRUE(got.Description.isEmpty());
        EXPECT_TRUE(got.Filed);
    }
}

// Sums value lengths in UTF-16 units, leaving out values kept in files; for Rows() this is 4 + 1 +
// 0 + 0 + 24 + 306 = 335, since the emoji counts as 2 units.
qint64 ValueChars(const std::vector<THeldRow> &rows)
{
    qint64 chars = 0;
    for (const THeldRow &row : rows)
        for (const QString &value : row.Values)
            chars += value.size();
    return chars;
}

TEST(PendingRowsTest, RejectedRowsComeBackAsTheyWereAdded)
{
    TPendingRows pending;
    const std::vector<THeldRow> rows = Rows();
    AddAll(pending, rows);
    EXPECT_EQ(pending.Count(), static_cast<qsizetype>(rows.size()));
    EXPECT_EQ(pending.HeldChars(), ValueChars(rows));
    ExpectSameRows(pending.Reject(QStringLiteral("undone")), rows, QStringLiteral("undone"));
    EXPECT_TRUE(pending.IsEmpty());
    EXPECT_EQ(pending.HeldChars(), 0);
    // Reject also empties the set, so a second call returns nothing.
    EXPECT_TRUE(pending.Reject(QStringLiteral("again")).isEmpty());
}

TEST(PendingRowsTest, ConfirmedRowsAreForgottenAndLaterRowsComeBackAlone)
{
    TPendingRows pending;
    const std::vector<THeldRow> rows = Rows();
    AddAll(pending, rows);
    pending.Confirm();
    EXPECT_TRUE(pending.IsEmpty());
    EXPECT_EQ(pending.HeldChars(), 0);
    // Added in reverse of their order in Rows(), so only this new order may come back.
    const std::vector<THeldRow> later = {rows[4], rows[1]};
    AddAll(pending, later);
    ExpectSameRows(pending.Reject(QStringLiteral("later")), later, QStringLiteral("later"));
}

TEST(PendingRowsTest, TextsBeyondTheKeptBufferComeBackWholeAfterAConfirm)
{
    TPendingRows pending;
    // One value of 3 * 1024 * 1024 = 3,145,728 characters, held, confirmed and held again before
    // the six rows, which must all come back whole and in order.
    const std::vector<THeldRow> big = {{QStringLiteral(" Row 1"), {QString(3 * 1024 * 1024, QChar(u'b'))}, {}}};
    AddAll(pending, big);
    pending.Confirm();
    AddAll(pending, big);
    const std::vector<THeldRow> rows = Rows();
    AddAll(pending, rows);
    std::vector<THeldRow> all = big;
    all.insert(all.end(), rows.begin(), rows.end());
    ExpectSameRows(pending.Reject(QStringLiteral("big")), all, QStringLiteral("big"));
}

TEST(PendingRowsTest, ValuesKeptInFilesStayWithTheirRows)
{
    auto file = std::make_shared<TDbLargeValue>(TDbLargeValue::lvText);
    file->finish();
    // A null slot beside a file; the same file is shared with row 6.
    const TLargeValues largeValues{nullptr, file};
    std::vector<THeldRow> rows = Rows();
    rows[1].LargeValues = largeValues;
    rows[5].LargeValues = {file};
    TPendingRows pending;
    AddAll(pending, rows);
    ExpectSameRows(pending.Reject(QStringLiteral("lost")), rows, QStringLiteral("lost"));
}

} // namespace
