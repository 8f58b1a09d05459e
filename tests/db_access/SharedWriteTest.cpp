/*
 * Runs the write-path tests once for each driver case from DriverCases, through TDbQuery and
 * TDbConnection. The cases cover parameter arrays with one refused row, arrays that mix types,
 * nulls and long texts, a column count that does not match the parameters, transaction start,
 * commit and rollback, and scripts whose error callback picks how to go on. Tables are built
 * inside each test with the fixture's exec or a script. The results are read back with the column,
 * scalar and openAnother helpers.
 */
#include "DriverSuite.h"

#include "db/access/DbException.h"
#include "db/access/DbScript.h"

namespace {

class SharedWriteTest : public DriverSuite
{
protected:
    // The name column is not null, so the database refuses any row that arrayWithBadRow leaves
    // without a name.
    void createArrayTable()
    {
        exec(QStringLiteral("create table lb_array (id integer primary key, name varchar(40) not null)"));
    }

    // Rows 0..count-1 with ids 1..count; the row at badRow has no name,
    // which the table refuses.
    static TDbParamArray arrayWithBadRow(int count, int badRow)
    {
        // Column 0 holds the id and column 1 the name, with count rows. For example, count 10 and
        // badRow 4 give ids 1 to 10, and the row with id 5 has no name.
        TDbParamArray values(2, count);
        for (int row = 0; row < count; ++row) {
            values.setInt32(row, 0, row + 1);
            if (row != badRow)
                values.setWideText(row, 1, QStringLiteral("row %1 \u00fc").arg(row));
        }
        return values;
    }

    // Returns the ids the table really holds, ascending and as text, so they can be compared with
    // writtenIds.
    QStringList keptIds() { return column(QStringLiteral("select id from lb_array order by id")); }

    // Collects the id of every row whose status is rsWritten. Rows that failed or have any other
    // status are left out.
    static QStringList writtenIds(const TDbArrayResult &result, const TDbParamArray &values)
    {
        QStringList ids;
        for (std::size_t row = 0; row < result.status.size(); ++row) {
            if (result.status[row] == TDbArrayResult::rsWritten)
                ids << QString::number(values.value(static_cast<int>(row), 0).asInt32());
        }
        // Sorts by number and not as text, because text order puts "10" before "2". This matches
        // the "order by id" in keptIds.
        std::sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        return ids;
    }
};

// The rows reported as written are exactly the rows the database kept,
// whether the array runs inside the caller's transaction or on its own,
// and whatever the driver's array profile is.
TEST_P(SharedWriteTest, ParameterArrayWithABadRowInTheMiddleReportsWhatWasKept)
{
    struct TCase
    {
        int rows;
        int badRow;
        bool inTransaction;
    };
    // The cases vary the row count, the position of the bad row (middle, first at 0, last at 4 of
    // 5) and whether a transaction wraps the array.
    const TCase cases[] = {{10, 4, true}, {10, 4, false}, {350, 250, true}, {350, 250, false}, {5, 0, true}, {5, 4, false}, {2500, 1700, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, bad row " << c.badRow
                                        << (c.inTransaction ? ", in a transaction" : ", autocommit"));
        // Drops and recreates the table for every case. Otherwise ids 1..n left from the case
        // before would collide and add failures.
        dropTables();
        createArrayTable();
        TDbQuery insert(m_connection.get());
        insert.setSql(QStringLiteral("insert into lb_array (id, name) values (:id, :name)"));
        const TDbParamArray values = arrayWithBadRow(c.rows, c.badRow);
        // Only the in-transaction cases open a transaction. Both kinds must end with no
        // transaction open (checked last).
        if (c.inTransaction)
            m_connection->startTransaction();
        const TDbArrayResult result = insert.executeArray(values);
        // Commits even though one row failed. The rows-1 good rows are still expected to be kept.
        if (c.inTransaction)
            m_connection->commit();

        ASSERT_EQ(result.status.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(result.count(TDbArrayResult::rsFailed), 1);
        EXPECT_EQ(result.count(TDbArrayResult::rsWritten), c.rows - 1);
        EXPECT_EQ(result.firstFailedRow(), c.badRow);
        // errors is indexed per row like status, and the refused row must carry a message.
        EXPECT_FALSE(result.errors[static_cast<std::size_t>(c.badRow)].isEmpty());
        // Checks that every row reported as written is in the table, and that no row beyond those
        // is in it.
        EXPECT_EQ(writtenIds(result, values), keptIds());
        EXPECT_EQ(result.rowsAffected, c.rows - 1);
        EXPECT_FALSE(m_connection->inTransaction());
    }
}

TEST_P(SharedWriteTest, ParameterArraysMixNullsTypesAndLongTexts)
{
    exec(QStringLiteral("create table lb_array (id integer primary key, name varchar(40), amount numeric(12,2), "
                        "note %1, stamp timestamp)").arg(driver().clobType));
    // Five columns (id, name, amount, note, stamp) and four rows. Cells that are never set are
    // expected to read back as null.
    TDbParamArray values(5, 4);
    // Column 2 is typed ftFloat, yet row 2 puts text there. The text must still arrive as 2.25.
    values.setColumnType(2, ftFloat);
    for (int row = 0; row < 4; ++row)
        values.setInt64(row, 0, row + 1);
    values.setWideText(0, 1, QStringLiteral("\u65e5\u672c"));
    // Row 1 sets an empty text on purpose. The expectation below tells it apart from rows 2 and 3,
    // whose name was never set and reads back as "<null>".
    values.setText(1, 1, QString());
    values.setDouble(0, 2, 1.5);
    values.setText(2, 2, QStringLiteral("2.25")); // text into a numeric column
    values.setWideText(3, 3, QString(20000, QLatin1Char('x')));
    TDbTimestamp stamp;
    stamp.year = 1999;
    stamp.month = 12;
    stamp.day = 31;
    stamp.hour = 23;
    stamp.minute = 59;
    stamp.second = 58;
    values.setTimestamp(1, 4, stamp, ftDateTime);

    TDbQuery insert(m_connection.get());
    insert.setSql(QStringLiteral("insert into lb_array (id, name, amount, note, stamp) values (:id, :name, :amount, :note, :stamp)"));
    const TDbArrayResult result = insert.executeArray(values);
    // std::max clamps the index to 0, so building the failure message never indexes errors with a
    // negative row.
    ASSERT_TRUE(result.allWritten()) << result.errors[static_cast<std::size_t>(std::max(0, result.firstFailedRow()))].toStdString();

    EXPECT_EQ(column(QStringLiteral("select name from lb_array order by id")),
              (QStringList{QStringLiteral("\u65e5\u672c"), QString(), QStringLiteral("<null>"), QStringLiteral("<null>")}));
    TDbQuery amounts(m_connection.get());
    amounts.setSql(QStringLiteral("select amount from lb_array order by id"));
    // Walks the four amounts in id order: 1.5, then null, then 2.25 from text, then null.
    amounts.open();
    EXPECT_DOUBLE_EQ(amounts.toDouble(0), 1.5);
    amounts.next();
    EXPECT_TRUE(amounts.isNull(0));
    amounts.next();
    EXPECT_DOUBLE_EQ(amounts.toDouble(0), 2.25);
    amounts.next();
    EXPECT_TRUE(amounts.isNull(0));
    EXPECT_EQ(scalar(QStringLiteral("select note from lb_array where id = 4")).size(), 20000);
    EXPECT_EQ(scalar(QStringLiteral("select stamp from lb_array where id = 2")).left(19), QStringLiteral("1999-12-31 23:59:58"));
}

// Three array columns for two parameters must throw. An array with zero rows returns an empty
// status and writes nothing.
TEST_P(SharedWriteTest, ParameterArrayNeedsOneColumnPerParameter)
{
    createArrayTable();
    TDbQuery insert(m_connection.get());
    insert.setSql(QStringLiteral("insert into lb_array (id, name) values (:id, :name)"));
    EXPECT_THROW(insert.executeArray(TDbParamArray(3, 2)), AppException);
    const TDbArrayResult empty = insert.executeArray(TDbParamArray(2, 0));
    EXPECT_TRUE(empty.status.empty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from lb_array")), QStringLiteral("0"));
}

TEST_P(SharedWriteTest, TransactionsCommitAndRollBack)
{
    exec(QStringLiteral("create table lb_tx (id integer primary key)"));
    TDbQuery insert(m_connection.get());
    insert.setSql(QStringLiteral("insert into lb_tx (id) values (:id)"));

    m_connection->startTransaction();
    EXPECT_TRUE(m_connection->inTransaction());
    // Starting a second transaction while one is open is refused.
    EXPECT_THROW(m_connection->startTransaction(), AppException);
    insert.paramByName(QStringLiteral("id")).setInt32(1);
    insert.execute();
    m_connection->rollback();
    EXPECT_FALSE(m_connection->inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from lb_tx")), QStringLiteral("0"));

    m_connection->startTransaction();
    insert.paramByName(QStringLiteral("id")).setInt32(2);
    insert.execute();
    // A failing statement inside the transaction leaves the earlier row in it.
    insert.paramByName(QStringLiteral("id")).setInt32(2);
    // The duplicate id 2 throws. The transaction stays usable, so after the commit only ids 2 and
    // 3 remain.
    EXPECT_THROW(insert.execute(), DbException);
    insert.paramByName(QStringLiteral("id")).setInt32(3);
    insert.execute();
    m_connection->commit();
    EXPECT_EQ(column(QStringLiteral("select id from lb_tx order by id")), (QStringList{"2", "3"}));

    // Outside a transaction every statement commits by itself.
    insert.paramByName(QStringLiteral("id")).setInt32(4);
    insert.execute();
    // Reads through a second connection. It counts 3 (ids 2, 3 and 4) only if the insert of 4
    // committed by itself.
    auto other = openAnother();
    TDbQuery count(other.get());
    count.setSql(QStringLiteral("select count(*) from lb_tx"));
    count.open();
    EXPECT_EQ(count.toInt64(0), 3);
}

TEST_P(SharedWriteTest, ScriptReportsTheFailingStatementAndGoesOnWhenAsked)
{
    const QString script = QStringLiteral(
        "create table lb_script (id integer primary key, note varchar(40));\n"
        "-- a comment; with a semicolon\n"
        "insert into lb_script (id, note) values (1, 'one; two');\n"
        "insert into lb_script (id, note) values (1, 'duplicate');\n"
        "/* block ; comment */ insert into lb_script (id, note) values (2, ':notaparam')\n"
        ";\n"
        "update lb_script set note = 'it''s' where id = 2;");

    struct TCase
    {
        TDbScript::TErrorAction action;
        bool throws;
        QStringList rows;
    };
    // eaContinue runs every statement, so both rows exist. eaAbort stops after the failure without
    // throwing. eaFail throws. In the last two cases only row 1 is kept.
    const TCase cases[] = {
        {TDbScript::eaContinue, false, {"1:one; two", "2:it's"}},
        {TDbScript::eaAbort, false, {"1:one; two"}},
        {TDbScript::eaFail, true, {"1:one; two"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        dropTables();
        QStringList failed;
        QList<qint64> affected;
        TDbScript runner(m_connection.get());
        runner.setSql(script);
        // The callback records where the failing statement starts and its text. Its return value
        // decides how the runner goes on.
        runner.setOnError([&](const TSqlScriptSplitter::TStatement &statement, const DbException &error) {
            failed << QStringLiteral("%1:%2").arg(statement.line).arg(statement.sql);
            EXPECT_FALSE(error.message().isEmpty());
            return c.action;
        });
        runner.setOnStatement([&](const TDbScript::TStatementResult &result) { affected << result.rowsAffected; });
        if (c.throws)
            EXPECT_THROW(runner.execute(), DbException);
        else
            EXPECT_FALSE(runner.execute());
        EXPECT_EQ(runner.failedCount(), 1);
        EXPECT_EQ(failed, QStringList{QStringLiteral("4:insert into lb_script (id, note) values (1, 'duplicate')")});
        EXPECT_EQ(column(QStringLiteral("select id || ':' || note from lb_script order by id")), c.rows);
        if (c.action == TDbScript::eaContinue) {
            // Four statements succeed, so onStatement fires four times. Index 1 is the first
            // insert and index 3 is the update, one row each.
            ASSERT_EQ(affected.size(), 4);
            EXPECT_EQ(affected[1], 1);
            EXPECT_EQ(affected[3], 1);
        }
    }
}

// Instantiates every test above once per driver case, with names built by DriverCaseName.
INSTANTIATE_TEST_SUITE_P(Drivers, SharedWriteTest, ::testing::ValuesIn(DriverCases()), DriverCaseName);

} // namespace
