// The dry run's unique keys within a load against the database itself: the
// same rows go into an SQLite table with a primary key, a unique text and a
// unique pair, and the dry run must refuse exactly the rows the table
// refuses, whether each row is settled at its Write or rows are held.
#include "support/EngineTestKinds.h"
#include "support/ErrorOf.h"
#include "support/TestDatabase.h"

#include "db/sqlite/SqliteDBDictionary.h"
#include "engine/DryRunWriter.h"
#include "schema/DBTableStruct.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace enginetest;

// id, name, code; a null QString is NULL.
using TRow = QStringList;

QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Rows whose keys ascend for a while, then stop; equal keys; numbered texts
// with digit runs of other lengths and leading zeros; NULL keys; texts
// beyond ASCII; the same digits as a number and as a text.
QList<TRow> KeyRows()
{
    QList<TRow> rows;
    for (int i = 1; i <= 12; ++i)
        rows << TRow{QString::number(i), QStringLiteral("name %1").arg(i), QStringLiteral("c%1").arg(i)};
    rows << TRow{"10", "name 20", "c40"}                       // an id of the same length, lower
         << TRow{"30", "name 11", "c41"}                       // a name of the same length, lower
         << TRow{"12", "name 13", "c13"}                       // the last id again
         << TRow{"13", "name 12", "c14"}                       // the last name again
         << TRow{"14", "name 100", "c15"} << TRow{"15", "name 99", "c16"} // a shorter run after a longer one
         << TRow{"16", "name 0100", "c17"}                     // leading zeros: another text
         << TRow{"17", "name 100", "c18"}                      // a name seen before the last one
         << TRow{"3", "name 3b", "c19"}                        // an id out of order
         << TRow{"0", "name 0", "c20"} << TRow{"18", "name 9", "c21"} << TRow{"-5", "name -5", "c22"}
         << TRow{"19", QString(), "c23"} << TRow{"20", QString(), "c24"} // NULL names never collide
         << TRow{"21", "21", "c25"} << TRow{"22", "021", "c26"} << TRow{"23", "21", "c27"}
         << TRow{"24", Text("\xC3\xA9 1"), "c28"} << TRow{"25", Text("e\xCC\x81 1"), "c29"}
         << TRow{"26", Text("\xF0\x9F\x98\x80 1"), "c30"} << TRow{"27", Text("\xC3\xA9 1"), "c31"}
         << TRow{"28", Text("\xF0\x9F\x98\x80 1"), "c32"} << TRow{"29", Text("\xF0\x9F\x98\x80 2"), "c33"};
    // The pair (code, id): a code again with another id is new, with its
    // id again it is refused by the primary key first.
    rows << TRow{"30", "name 30", "c9"} << TRow{"31", "name 31", "c9"} << TRow{"31", "name 32", "c9"};
    // Ascending again after all that, and one more repeat.
    for (int i = 40; i <= 45; ++i)
        rows << TRow{QString::number(i), QStringLiteral("item %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("d%1").arg(i)};
    rows << TRow{"46", "item 045", "d46"} << TRow{"47", "item 45", "d47"};
    return rows;
}

class DryRunWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterEngineTestKinds();
        ASSERT_TRUE(m_dir.isValid());
        OpenSqlite(Connection, m_dir.filePath(QStringLiteral("target.db")));
        Exec(Connection, QStringLiteral("pragma synchronous = off"));
        Exec(Connection, QStringLiteral("create table t (id int primary key, name varchar(30) unique, code varchar(10), "
                                        "unique (code, id))"));
        m_dictionary.SetConnection(&Connection);
    }

    void DescribeTarget(TDBTableStruct &target, const QString &table = QStringLiteral("t"))
    {
        target.SetDatabase(QStringLiteral("Sqlite"), &Connection, &m_dictionary);
        target.Schema = QStringLiteral("main");
        target.Table = table;
        target.LoadType = QStringLiteral("Append");
        target.FillStruct();
    }

    // The rows (numbered from 1) the dry run refuses.
    QList<int> DryRunRefuses(const QList<TRow> &rows, bool holdRows, const QString &table = QStringLiteral("t"))
    {
        TDBTableStruct target;
        DescribeTarget(target, table);
        TDryRunWriter writer;
        writer.SetTableStruct(&target);
        writer.AllowHeldRows(holdRows);
        writer.BeforeWork();
        QList<int> refused;
        const auto takeRejected = [&] {
            for (const TRejectedRow &row : writer.TakeRejectedRows())
                refused << row.Position.toInt();
        };
        for (int r = 0; r < rows.size(); ++r) {
            writer.SetRowPosition(QString::number(r + 1));
            const QString error = ErrorOf([&] {
                writer.NewRow();
                for (int i = 0; i < rows[r].size(); ++i)
                    writer.SetValue(i, rows[r][i]);
                writer.Write();
            });
            if (!error.isEmpty())
                refused << r + 1;
            takeRejected();
        }
        writer.AfterWork();
        takeRejected();
        EXPECT_EQ(writer.Report().RejectedRows(), refused.size());
        return refused;
    }

    // The rows (numbered from 1) the table refuses, inserted one by one.
    QList<int> TableRefuses(const QList<TRow> &rows, const QString &table = QStringLiteral("t"),
                            const QString &columns = QStringLiteral("id, name, code"))
    {
        QList<int> refused;
        for (int r = 0; r < rows.size(); ++r) {
            QStringList values;
            for (const QString &value : rows[r])
                values << (value.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + value + QLatin1Char('\''));
            const QString error = ErrorOf([&] {
                Exec(Connection, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns, values.join(',')));
            });
            if (!error.isEmpty())
                refused << r + 1;
        }
        return refused;
    }

    QTemporaryDir m_dir;
    TDbConnection Connection;
    TSqliteDBDictionary m_dictionary;
};

TEST_F(DryRunWriterTest, RefusesTheRowsTheTableRefusesForItsKeys)
{
    const QList<TRow> rows = KeyRows();
    const QList<int> settled = DryRunRefuses(rows, false);
    const QList<int> held = DryRunRefuses(rows, true);
    const QList<int> expected = TableRefuses(rows);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(settled, expected);
    EXPECT_EQ(held, expected);
}

TEST_F(DryRunWriterTest, KeysFoundAfterManyAscendingRowsAreTheTablesToo)
{
    // Long enough for the key set to grow; every 97th row repeats an
    // earlier id, every 89th an earlier name.
    QList<TRow> rows;
    for (int i = 1; i <= 3000; ++i) {
        const int id = i % 97 == 0 ? i / 2 : i;
        const int name = i % 89 == 0 ? i / 3 : i;
        rows << TRow{QString::number(id), QStringLiteral("name %1").arg(name), QStringLiteral("c%1").arg(i)};
    }
    const QList<int> expected = TableRefuses(rows);
    ASSERT_GT(expected.size(), 30);
    EXPECT_EQ(DryRunRefuses(rows, false), expected);
    EXPECT_EQ(DryRunRefuses(rows, true), expected);
}

TEST_F(DryRunWriterTest, WholeNumbersAndFractionsOfOneKeyColumnAreOneKey)
{
    // A numeric key: whole numbers come as integers, the others as
    // fractions; 7 and 7.00 are one key, whichever comes first, before and
    // after the keys stop ascending and after a refused row.
    Exec(Connection, QStringLiteral("create table m (amount numeric(12,2) primary key, note varchar(10))"));
    QList<TRow> rows;
    for (int i = 1; i <= 40; ++i)
        rows << TRow{QString::number(i), QStringLiteral("a%1").arg(i)};
    rows << TRow{"40.00", "b1"} << TRow{"41.5", "b2"} << TRow{"42", "b3"} << TRow{"41.50", "b4"} << TRow{"3", "b5"}
         << TRow{"43.00", "b6"} << TRow{"43", "b7"} << TRow{"-0", "b8"} << TRow{"0", "b9"} << TRow{"10.0", "b10"}
         << TRow{"1e1", "b11"} << TRow{"44", "b12"};
    const QList<int> expected = TableRefuses(rows, QStringLiteral("m"), QStringLiteral("amount, note"));
    ASSERT_GE(expected.size(), 6);
    EXPECT_EQ(DryRunRefuses(rows, false, QStringLiteral("m")), expected);
    EXPECT_EQ(DryRunRefuses(rows, true, QStringLiteral("m")), expected);
}

TEST_F(DryRunWriterTest, ARowRefusedByOneKeyLeavesItsOtherKeysFree)
{
    // Two unique texts: a row new by its name and refused by its code must
    // not keep the name, whether the names still ascend or not.
    Exec(Connection, QStringLiteral("create table p (name varchar(20) unique, code varchar(10) unique)"));
    const QList<TRow> rows = {{"a", "1"}, {"b", "2"}, {"c", "1"}, {"c", "3"}, {"d", "3"}, {"d", "4"},
                              {"a", "5"}, {"e", "4"}, {"e", "6"}, {"b0", "6"}, {"b0", "7"}};
    const QList<int> expected = TableRefuses(rows, QStringLiteral("p"), QStringLiteral("name, code"));
    ASSERT_EQ(expected, (QList<int>{3, 5, 7, 8, 10}));
    EXPECT_EQ(DryRunRefuses(rows, false, QStringLiteral("p")), expected);
    EXPECT_EQ(DryRunRefuses(rows, true, QStringLiteral("p")), expected);
}

TEST_F(DryRunWriterTest, AValueTheRowDoesNotSetIsNullAndItsTextEmpty)
{
    Exec(Connection, QStringLiteral("create table n (id int, name varchar(10) not null, note varchar(10))"));
    TDBTableStruct target;
    DescribeTarget(target, QStringLiteral("n"));
    TDryRunWriter writer;
    writer.SetTableStruct(&target);
    writer.BeforeWork();
    // Each row sets the columns listed; the second leaves out the NOT NULL
    // name the first one set.
    const QList<QList<std::pair<int, QString>>> rows = {
        {{0, "1"}, {1, "first"}, {2, "a"}}, {{0, "2"}, {2, "b"}}, {{0, "3"}, {1, "third"}}};
    QStringList errors;
    for (int r = 0; r < rows.size(); ++r) {
        writer.SetRowPosition(QString::number(r + 1));
        errors << ErrorOf([&] {
            writer.NewRow();
            for (const auto &[index, text] : rows[r])
                writer.SetValue(index, text);
            writer.Write();
        });
    }
    writer.AfterWork();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains("NOT NULL")) << errors[1].toStdString();
    EXPECT_TRUE(errors[2].isEmpty()) << errors[2].toStdString();
    ASSERT_EQ(writer.Report().Columns().size(), 1);
    const TDryRunReport::TColumn &name = writer.Report().Columns().first();
    EXPECT_EQ(name.Name, "name");
    ASSERT_EQ(name.Examples.size(), 1);
    EXPECT_EQ(name.Examples.first().Position, "2");
    EXPECT_EQ(name.Examples.first().Key, "id=2");
    EXPECT_EQ(name.Examples.first().Value, "");
}

// Past 64 columns: a value left out in any column of a row is NULL.
TEST_F(DryRunWriterTest, AValueLeftOutOfAWideRowIsNullWhateverItsColumn)
{
    const int columns = 70;
    QStringList declarations;
    for (int i = 0; i < columns; ++i)
        declarations << QStringLiteral("c%1 varchar(5)%2").arg(i).arg(i == 2 || i == 65 ? " not null" : "");
    Exec(Connection, QStringLiteral("create table w (%1)").arg(declarations.join(", ")));
    TDBTableStruct target;
    DescribeTarget(target, QStringLiteral("w"));
    TDryRunWriter writer;
    writer.SetTableStruct(&target);
    writer.BeforeWork();
    // Each row leaves out the column given (-1: none).
    const QList<int> leftOut{-1, 65, 2, -1, 69, 64};
    QStringList errors;
    for (int r = 0; r < leftOut.size(); ++r) {
        writer.SetRowPosition(QString::number(r + 1));
        errors << ErrorOf([&] {
            writer.NewRow();
            for (int i = 0; i < columns; ++i) {
                if (i != leftOut[r])
                    writer.SetValue(i, QStringLiteral("v"));
            }
            writer.Write();
        });
    }
    writer.AfterWork();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains("c65") && errors[1].contains("NOT NULL")) << errors[1].toStdString();
    EXPECT_TRUE(errors[2].contains("c2") && errors[2].contains("NOT NULL")) << errors[2].toStdString();
    EXPECT_TRUE(errors[3].isEmpty()) << errors[3].toStdString();
    EXPECT_TRUE(errors[4].isEmpty()) << errors[4].toStdString();
    EXPECT_TRUE(errors[5].isEmpty()) << errors[5].toStdString();
    EXPECT_EQ(writer.Report().RejectedRows(), 2);
}

// A value for a field the target does not have fails its row with the
// index; the next row is checked as usual.
TEST_F(DryRunWriterTest, AValueBeyondTheFieldsFailsItsRowAndTheNextRowIsChecked)
{
    TDBTableStruct target;
    DescribeTarget(target);
    TDryRunWriter writer;
    writer.SetTableStruct(&target);
    writer.BeforeWork();
    QStringList errors;
    for (int index : {3, -1, 2}) {
        errors << ErrorOf([&] {
            writer.NewRow();
            writer.SetValue(0, QStringLiteral("1"));
            writer.SetValue(1, QStringLiteral("name"));
            writer.SetValue(index, QStringLiteral("c"));
            writer.Write();
        });
    }
    writer.AfterWork();
    EXPECT_TRUE(errors[0].contains("No target field at index 3")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains("No target field at index -1")) << errors[1].toStdString();
    EXPECT_TRUE(errors[2].isEmpty()) << errors[2].toStdString();
}

} // namespace
