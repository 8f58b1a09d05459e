// The database readers on a real SQLite database: value texts, row movement,
// counting (also when the count fails), descriptions, and the row and column
// windows over them.
#include "FileWriterTestSupport.h"
#include "schema/LogCapture.h"
#include "support/EngineTestKinds.h"
#include "support/TestDatabase.h"

#include "engine/PartColumnDataReaderAdapter.h"
#include "engine/PartRowDataReader.h"
#include "engine/UniDBReader.h"
#include "engine/db2/DB2Reader.h"

#include <gtest/gtest.h>

namespace {

using namespace enginetest;

// Each test gets a fresh SQLite file in its own temporary folder, with Reader already attached to
// it, so a table made by one test is never seen by another.
class DBReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterEngineTestKinds();
        // Asserting here stops the test before OpenSqlite is given a path inside a folder that
        // could not be created.
        ASSERT_TRUE(m_dir.isValid());
        OpenSqlite(Connection, m_dir.filePath(QStringLiteral("source.db")));
        Reader.SetConnection(&Connection);
    }

    // A table "numbers" with the values 1..rows in column n.
    void CreateNumbers(int rows)
    {
        Exec(Connection, QStringLiteral("create table numbers (n integer, label varchar(20))"));
        // The recursive query counts i from 1 up to rows, so CreateNumbers(3) inserts (1, 'row
        // 1'), (2, 'row 2') and (3, 'row 3'). The seed row is always inserted, so a rows value
        // below 1 still yields the single row 1.
        Exec(Connection, QStringLiteral("with recursive c(i) as (select 1 union all select i + 1 from c where i < %1) "
                                        "insert into numbers select i, 'row ' || i from c")
                             .arg(rows));
    }

    // Only the SQL text decides which rows are read; the item type and table name are set as a
    // table source would have them.
    void OpenTable(TUniDBReader &reader, const QString &sql)
    {
        reader.SetItemType(QStringLiteral("Table"));
        reader.SetTableName(QStringLiteral("numbers"));
        reader.SetSqlText(sql);
        reader.Open();
    }

    // The n values read from here to the end.
    static QStringList ReadAll(TDataReader &reader)
    {
        QStringList values;
        // The current row is read before Next is called, so this relies on Open leaving the reader
        // on its first row. Only column 0 is read, through FilteredValue.
        for (; reader.HasNext(); reader.Next())
            values << reader.FilteredValue(0);
        return values;
    }

    // Expected texts for an inclusive range: Numbers(11, 12) is {"11", "12"}, and from greater
    // than to gives an empty list.
    static QStringList Numbers(int from, int to)
    {
        QStringList values;
        for (int i = from; i <= to; ++i)
            values << QString::number(i);
        return values;
    }

    QTemporaryDir m_dir;
    TDbConnection Connection;
    // Members are destroyed in reverse order, so Reader goes before the Connection it points at,
    // and the temporary folder outlives both.
    TUniDBReader Reader;
};

// Each column type is checked for the text the reader yields: binary as upper-case hex, timestamp
// and date as stored, inner quotes unchanged, and NULL as an empty string.
TEST_F(DBReaderTest, ValuesReadAsTheirStandardTexts)
{
    Exec(Connection, QStringLiteral("create table t (b varbinary(4), ts timestamp, d date, tx text, missing text);"
                                    "insert into t values (x'0AFF', '2020-01-02 03:04:05.7', '2021-12-31', "
                                    "'He said \"hi\"', null)"));
    Reader.SetItemType(QStringLiteral("Query"));
    Reader.SetSqlText(QStringLiteral("select * from t"));
    Reader.Open();
    ASSERT_TRUE(Reader.HasNext());
    EXPECT_EQ(Reader.GetFieldCount(), 5);
    EXPECT_EQ(Reader.GetFieldNames(), (QStringList{"b", "ts", "d", "tx", "missing"}));
    EXPECT_EQ(Reader.GetValue(0), "0AFF");
    EXPECT_EQ(Reader.GetValue(1), "2020-01-02 03:04:05.7");
    EXPECT_EQ(Reader.GetValue(2), "2021-12-31");
    EXPECT_EQ(Reader.FilteredValue(3), "He said \"hi\"");
    EXPECT_EQ(Reader.GetValue(4), "");
    // The position text starts with a space and counts rows from 1.
    EXPECT_EQ(Reader.GetPositionText(), " Row 1");
}

TEST_F(DBReaderTest, GotoIndexOnlyMovesForward)
{
    CreateNumbers(10);
    OpenTable(Reader, QStringLiteral("select n from numbers order by n"));
    EXPECT_EQ(Reader.GetRecordCount(), 10);
    // GotoIndex takes a 1-based row number: after GotoIndex(5) the reader is on row 5, which holds
    // n = 5.
    Reader.GotoIndex(5);
    EXPECT_EQ(Reader.GetRowNumber(), 5);
    EXPECT_EQ(Reader.GetValue(0), "5");
    // A lower index leaves the reader on row 5; it does not rewind.
    Reader.GotoIndex(3);
    EXPECT_EQ(Reader.GetValue(0), "5");
    // Index 50 of 10 rows runs the cursor to its end rather than raising.
    Reader.GotoIndex(50);
    EXPECT_FALSE(Reader.HasNext()) << "moving past the end stops at the end";
    // Once at the end, any further GotoIndex raises, even one aimed at the first row.
    EXPECT_EQ(ErrorOf([&] { Reader.GotoIndex(1); }), "Query is end");
    Reader.Close();
    // Close resets both the field count and the record count to 0.
    EXPECT_EQ(Reader.GetFieldCount(), 0);
    EXPECT_EQ(Reader.GetRecordCount(), 0);
}

// Apart from 1, no fetch size divides 1234, so the last fetch is partial; 5000 is larger than the
// table, so one fetch holds all of it.
TEST_F(DBReaderTest, FetchSizeSurvivesOpenAndEveryFetchSizeReadsTheSameRows)
{
    CreateNumbers(1234);
    for (int fetchRows : {1, 7, 50, 1000, 5000}) {
        TUniDBReader reader;
        reader.SetConnection(&Connection);
        reader.SetFetchRows(fetchRows);
        OpenTable(reader, QStringLiteral("select n from numbers order by n"));
        EXPECT_EQ(reader.GetFetchRows(), fetchRows);
        EXPECT_EQ(ReadAll(reader), Numbers(1, 1234)) << fetchRows;
        reader.Close();
    }
}

TEST_F(DBReaderTest, AFailedCountIsUnknownAndTheCursorIsReadToItsEnd)
{
    CreateNumbers(3);
    LogCapture log;
    // A statement that cannot be wrapped in a count.
    const QString pragma = QStringLiteral("pragma table_info(numbers)");
    Reader.SetItemType(QStringLiteral("Query"));
    Reader.SetSqlText(pragma);
    Reader.Open();
    EXPECT_EQ(Reader.GetRecordCount(), -1);
    EXPECT_TRUE(log.Contains(QStringLiteral("count query error: select count(1) from (") + pragma + ") a"));
    // Column 0 of table_info is the column index, so the two columns n and label read as "0" and
    // "1".
    EXPECT_EQ(ReadAll(Reader), (QStringList{"0", "1"}));

    TDB2Reader db2Reader;
    db2Reader.SetConnection(&Connection);
    db2Reader.SetItemType(QStringLiteral("Query"));
    db2Reader.SetSqlText(pragma);
    db2Reader.Open();
    // The DB2 reader is run on the same SQLite connection with the same uncountable statement.
    EXPECT_EQ(db2Reader.GetRecordCount(), -1) << "a failed DB2 count is unknown, not 0";
    EXPECT_TRUE(db2Reader.IgnoresRowCount());
    // Reopening with a countable statement gives the real count again, so a failed count affects
    // only its own Open.
    db2Reader.SetSqlText(QStringLiteral("select n from numbers"));
    db2Reader.Open();
    EXPECT_EQ(db2Reader.GetRecordCount(), 3);
}

TEST_F(DBReaderTest, InvalidStatementsRaiseWithTheDatabaseMessage)
{
    LogCapture log;
    Reader.SetItemType(QStringLiteral("Query"));
    Reader.SetSqlText(QStringLiteral("select * from no_such_table"));
    // Open raises with the database's message, which names the missing table, and logs the
    // statement as a script error.
    const QString error = ErrorOf([&] { Reader.Open(); });
    EXPECT_TRUE(error.contains(QStringLiteral("no_such_table"))) << error.toStdString();
    EXPECT_TRUE(log.Contains(QStringLiteral("Script Error: select * from no_such_table")));
}

TEST_F(DBReaderTest, DescriptionsAndRejectedRowFileName)
{
    filewriters::ScopedHome home;
    ASSERT_TRUE(home.IsValid());
    Reader.SetItemType(QStringLiteral("Table"));
    Reader.SetSchemaName(QStringLiteral("APP"));
    Reader.SetTableName(QStringLiteral("Orders"));
    EXPECT_EQ(Reader.GetSourceDescription(), "From Table: APP.Orders");
    // The rejected-row file takes the lower-cased table name without the schema, with "_bad.csv"
    // appended, in a fixed subfolder of the documents folder. Asking for the name also creates
    // that subfolder.
    EXPECT_EQ(Reader.GetBadFileName(), FileUtil::DocumentsFolder() + "/Lumenbridge/orders_bad.csv");
    EXPECT_TRUE(QFileInfo(FileUtil::DocumentsFolder() + "/Lumenbridge").isDir());
    Reader.SetSchemaName(QString());
    EXPECT_EQ(Reader.GetSourceDescription(), "From Table: Orders");
    Reader.SetTableName(QStringLiteral("../../etc/Pass:wd"));
    // A table name with path separators and a colon must still yield a file in the same folder.
    // Only the folder is checked here, not the exact name.
    EXPECT_EQ(QFileInfo(Reader.GetBadFileName()).absolutePath(), FileUtil::DocumentsFolder() + "/Lumenbridge");
    Reader.SetItemType(QStringLiteral("Query"));
    Reader.SetSqlText(QStringLiteral("select 1"));
    EXPECT_EQ(Reader.GetSourceDescription(), "From Query: select 1");
    // The description starts with the class name, then CR LF and the source description.
    EXPECT_TRUE(Reader.GetDescription().startsWith("DataReader class TUniDBReader\r\n Desc: From Query: select 1"));
}

TEST_F(DBReaderTest, OpenFirstLimitsTablesButOpensQueriesWhole)
{
    CreateNumbers(30);
    Reader.SetItemType(QStringLiteral("Table"));
    Reader.SetSqlText(QStringLiteral("select n from numbers order by n"));
    Reader.OpenFirst(10);
    // For a Table, OpenFirst(10) rewrites the SQL text itself by appending " limit 10". For a
    // Query the text is left alone, so all 30 rows are counted.
    EXPECT_EQ(Reader.GetSqlText(), "select n from numbers order by n limit 10");
    EXPECT_EQ(Reader.GetRecordCount(), 10);
    Reader.Close();
    Reader.SetItemType(QStringLiteral("Query"));
    Reader.SetSqlText(QStringLiteral("select n from numbers"));
    Reader.OpenFirst(10);
    EXPECT_EQ(Reader.GetSqlText(), "select n from numbers");
    EXPECT_EQ(Reader.GetRecordCount(), 30);
}

// A window over rows startRow..startRow+loadRows-1 of the source, cut at the source's end and
// renumbered from 1. Trace: 12 source rows, start 11, load 5 gives only rows 11 and 12, a count of
// 2. A start past the end, or a load of 0, gives no rows.
TEST_F(DBReaderTest, RowWindowExposesItsRowsOnly)
{
    struct TCase
    {
        int sourceRows;
        qint64 startRow;
        qint64 loadRows;
        qint64 count;
        QStringList values;
    };
    const QList<TCase> cases = {
        {12, 11, 5, 2, Numbers(11, 12)},
        {100, 11, 5, 5, Numbers(11, 15)},
        {100, 6, 10, 10, Numbers(6, 15)},
        {10, 20, 5, 0, {}},
        {10, 1, 0, 0, {}},
    };
    for (const TCase &c : cases) {
        // Dropping first makes each case's source hold exactly sourceRows rows.
        Exec(Connection, QStringLiteral("drop table if exists numbers"));
        CreateNumbers(c.sourceRows);
        TUniDBReader inner;
        inner.SetConnection(&Connection);
        // The window wraps inner before inner's item type and SQL are set; opening the window
        // opens inner.
        TPartRowDataReader window(&inner, c.startRow, c.loadRows);
        inner.SetItemType(QStringLiteral("Table"));
        inner.SetSqlText(QStringLiteral("select n from numbers order by n"));
        window.Open();
        EXPECT_EQ(window.GetRecordCount(), c.count) << c.sourceRows << "/" << c.startRow;
        // Index 1 is counted in window rows, so it is source row startRow. The row number is
        // checked only when the window has rows.
        window.GotoIndex(1);
        if (!c.values.isEmpty()) {
            EXPECT_EQ(window.GetRowNumber(), 1);
        }
        EXPECT_EQ(ReadAll(window), c.values) << c.sourceRows << "/" << c.startRow;
    }
}

TEST_F(DBReaderTest, RowWindowOverAnUncountedSourceStillEndsAtItsLastRow)
{
    CreateNumbers(3);
    // The source's count fails (-1), so the window cannot cut by count. Table_info gives two rows,
    // "0" and "1"; from row 2 only "1" remains before the source ends.
    TPartRowDataReader window(&Reader, 2, 5);
    Reader.SetItemType(QStringLiteral("Query"));
    Reader.SetSqlText(QStringLiteral("pragma table_info(numbers)"));
    window.Open();
    EXPECT_EQ(window.GetRecordCount(), -1);
    window.GotoIndex(1);
    EXPECT_EQ(ReadAll(window), (QStringList{"1"}));
}

TEST_F(DBReaderTest, ColumnWindowMapsColumnsInItsOrder)
{
    Exec(Connection, QStringLiteral("create table t (a text, b text, c text); insert into t values ('x', 'y', 'z')"));
    Reader.SetItemType(QStringLiteral("Query"));
    Reader.SetSqlText(QStringLiteral("select * from t"));
    TPartColumnDataReaderAdapter adapter;
    // Map entries are source column indexes as text, in window order: {"2", "0"} makes window
    // column 0 source column c ("z") and window column 1 source column a ("x").
    TPartColumnDataReader *columns = adapter.Wrap(&Reader, {"2", "0"});
    columns->Open();
    EXPECT_EQ(columns->GetFieldCount(), 2);
    EXPECT_EQ(columns->GetFieldName(0), "c");
    EXPECT_EQ(columns->GetValue(0), "z");
    EXPECT_EQ(columns->FilteredValue(1), "x");
    EXPECT_TRUE(columns->GetDescription().startsWith("FilterDataReader class TPartColumnDataReader\r\n DataReader"));
    // Wrapping with an entry that is not a number succeeds. Only reading that column raises, and
    // the other entries still read: entry "1" gives column b, "y".
    TPartColumnDataReader *bad = adapter.Wrap(&Reader, {"1", "x"});
    EXPECT_NE(adapter.Current(), nullptr);
    EXPECT_EQ(ErrorOf([&] { bad->GetValue(1); }), "Column map entry is not a column index: x");
    EXPECT_EQ(bad->GetValue(0), "y");
}

} // namespace
