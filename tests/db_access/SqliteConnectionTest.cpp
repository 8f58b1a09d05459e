/*
 * Tests the SQLite connection directly through SqliteDriverFixture, and once through TDbConnection
 * and TDbQuery. The tests look at the SQLSTATE codes of failures and at transaction state. That
 * state is checked after a failed statement, after SQLite rolls the transaction back itself with
 * OR ROLLBACK, and after a deferred foreign key refuses a commit. Array execution with a status
 * per row is also covered. Every test starts from table t, which SetUp creates. The failure helper
 * turns a thrown DbException into its code, so each expectation fits in one comparison.
 */
#include "SqliteTestFixture.h"

#include "db/access/DbException.h"
#include "db/access/DbConnection.h"
#include "db/access/DbParamArray.h"
#include "db/access/DbQuery.h"

#include <QFile>

namespace {

// Only DbException is caught, and any other exception escapes. The helper returns the SQLSTATE, or
// "no error" when nothing threw. It fills the message only when a pointer is given.
QString failure(const std::function<void()> &action, QString *message = nullptr)
{
    try {
        action();
    } catch (const DbException &error) {
        if (message)
            *message = error.message();
        return error.sqlState();
    }
    return QStringLiteral("no error");
}

class SqliteConnectionTest : public SqliteDriverFixture
{
protected:
    void SetUp() override
    {
        SqliteDriverFixture::SetUp();
        exec(QStringLiteral("create table t (id integer primary key, note text)"));
    }

    // Binds the id to the positional "?" and leaves note null.
    void insert(int id) { exec(QStringLiteral("insert into t (id) values (?)"), {TDbValue::int32(id)}); }
    QStringList ids() { return column(QStringLiteral("select id from t order by id")); }
};

TEST_F(SqliteConnectionTest, RefusesFilesThatAreNoDatabaseWithTheirName)
{
    const QString junk = m_dir.filePath(QStringLiteral("junk.db"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file that exists but is no database. The missing folder is a path
    // that cannot be created. Both must fail with 08001 and name the file in the message.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QString missingFolder = m_dir.filePath(QStringLiteral("no/such/folder/x.db"));
    for (const QString &name : {junk, missingFolder}) {
        QString message;
        EXPECT_EQ(failure([&] { connect(name); }, &message), QStringLiteral("08001"));
        EXPECT_TRUE(message.contains(name)) << qPrintable(message);
    }
    EXPECT_EQ(failure([&] { connect(QString()); }), QStringLiteral("08001"));
}

TEST_F(SqliteConnectionTest, AFailedStatementKeepsTheRowsBeforeItInTheTransaction)
{
    m_connection->beginTransaction();
    insert(1);
    // The duplicate fails with 23000, but the transaction stays open, so id 2 joins id 1 in the
    // same commit.
    EXPECT_EQ(failure([&] { insert(1); }), QStringLiteral("23000"));
    insert(2);
    m_connection->commit();
    EXPECT_EQ(ids(), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(SqliteConnectionTest, ATransactionSqliteRolledBackIsNeverReportedAsCommitted)
{
    m_connection->beginTransaction();
    insert(1);
    // OR ROLLBACK makes SQLite undo the whole transaction, not the statement.
    EXPECT_EQ(failure([&] { exec(QStringLiteral("insert or rollback into t (id) values (1)")); }),
              QStringLiteral("40000"));
    // Without the refusal this row would be committed on its own while the
    // caller still believed in its transaction.
    EXPECT_EQ(failure([&] { insert(2); }), QStringLiteral("25000"));
    EXPECT_EQ(failure([&] { m_connection->commit(); }), QStringLiteral("40000"));
    EXPECT_EQ(ids(), QStringList());

    // The connection is usable again afterwards.
    m_connection->beginTransaction();
    insert(3);
    m_connection->commit();
    EXPECT_EQ(ids(), QStringList{QStringLiteral("3")});
}

TEST_F(SqliteConnectionTest, ACommitRefusedAtTheEndLeavesTheTransactionOpenAndLaterOnesCommit)
{
    // Foreign keys are switched on and the reference is deferred, so the missing parent 99 is only
    // noticed at commit, with 23000.
    exec(QStringLiteral("pragma foreign_keys = on"));
    exec(QStringLiteral("create table parent (id integer primary key)"));
    exec(QStringLiteral("create table child (id integer, parent_id integer "
                        "references parent (id) deferrable initially deferred)"));
    m_connection->beginTransaction();
    exec(QStringLiteral("insert into child values (1, 99)"));
    QString message;
    EXPECT_EQ(failure([&] { m_connection->commit(); }, &message), QStringLiteral("23000"));
    EXPECT_TRUE(message.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive)) << qPrintable(message);
    // The refused commit left the transaction open: the row is still there
    // to undo, and the same statements serve the transactions after it.
    EXPECT_EQ(column(QStringLiteral("select count(*) from child")), QStringList{QStringLiteral("1")});
    // Rolls back the transaction the refused commit left open.
    m_connection->rollback();
    // Two rounds show that one transaction after another commits normally once the refusal is
    // cleared.
    for (int round = 0; round < 2; ++round) {
        m_connection->beginTransaction();
        exec(QStringLiteral("insert into parent values (?)"), {TDbValue::int32(round)});
        exec(QStringLiteral("insert into child values (?, ?)"), {TDbValue::int32(round), TDbValue::int32(round)});
        m_connection->commit();
    }
    EXPECT_EQ(column(QStringLiteral("select id from child order by id")),
              QStringList({QStringLiteral("0"), QStringLiteral("1")}));
}

TEST_F(SqliteConnectionTest, RollbackUndoesAndIsHarmlessWithoutTransaction)
{
    m_connection->beginTransaction();
    insert(1);
    m_connection->rollback();
    EXPECT_EQ(ids(), QStringList());
    EXPECT_NO_THROW(m_connection->rollback());
    EXPECT_NE(failure([&] { m_connection->commit(); }), QStringLiteral("no error"));
}

TEST_F(SqliteConnectionTest, ArraysRunRowByRowWithAStatusPerRow)
{
    // The profile says the array runs in its own loop, reports a status for each row and keeps the
    // rows before a failure.
    const TDbArrayProfile profile = m_connection->arrayProfile();
    EXPECT_TRUE(profile.realArrays); // the statement's own loop, with a status per row
    EXPECT_EQ(profile.statusKind, TDbArrayProfile::skPerRow);
    EXPECT_TRUE(profile.failureKeepsEarlierRows);

    insert(2);
    TDbParamArray values(2, 3);
    for (int row = 0; row < 3; ++row) {
        values.setInt32(row, 0, row + 1); // 2 is taken: the middle row fails
        values.setText(row, 1, QStringLiteral("row %1").arg(row));
    }
    auto statement = prepared(QStringLiteral("insert into t (id, note) values (?, ?)"));
    TDbArrayResult result;
    m_connection->beginTransaction();
    statement->executeArray(values, {0, 1}, result);
    m_connection->commit();
    ASSERT_EQ(result.status.size(), 3u);
    EXPECT_EQ(result.status[0], TDbArrayResult::rsWritten);
    EXPECT_EQ(result.status[1], TDbArrayResult::rsFailed);
    EXPECT_FALSE(result.errors[1].isEmpty());
    EXPECT_EQ(result.status[2], TDbArrayResult::rsWritten);
    // Two rows were written. Row 1 failed on the existing id 2, whose note shows as "-" below
    // because insert left it null.
    EXPECT_EQ(result.rowsAffected, 2);
    EXPECT_EQ(column(QStringLiteral("select coalesce(note, '-') from t order by id")),
              QStringList({QStringLiteral("row 0"), QStringLiteral("-"), QStringLiteral("row 2")}));
}

TEST_F(SqliteConnectionTest, AnArrayThatCostTheTransactionFailsAsAWhole)
{
    insert(2);
    TDbParamArray values(1, 3);
    for (int row = 0; row < 3; ++row)
        values.setInt32(row, 0, row + 1);
    // With OR ROLLBACK, the clash on id 2 undoes the whole transaction. The array throws 40000
    // instead of reporting per row, and after the rollback only the earlier id 2 is left.
    auto statement = prepared(QStringLiteral("insert or rollback into t (id) values (?)"));
    TDbArrayResult result;
    m_connection->beginTransaction();
    EXPECT_EQ(failure([&] { statement->executeArray(values, {0}, result); }), QStringLiteral("40000"));
    m_connection->rollback();
    EXPECT_EQ(ids(), QStringList{QStringLiteral("2")});
}

TEST_F(SqliteConnectionTest, ThroughTheLayerAnArrayThatCostTheTransactionReportsNoRowAsWritten)
{
    // Drops the fixture's connection. The test then works on the same file through TDbConnection
    // with the provider name "SQLite".
    m_connection.reset();
    TDbConnection connection;
    connection.setProviderName(QStringLiteral("SQLite"));
    connection.setDatabase(fileName());
    connection.open();
    TDbQuery query(&connection);
    query.setSql(QStringLiteral("insert into t (id) values (5)"));
    query.execute();

    query.setSql(QStringLiteral("insert or rollback into t (id) values (:id)"));
    TDbParamArray values(1, 4);
    // The ids are 4 to 7, so the second row collides with the existing 5.
    for (int row = 0; row < 4; ++row)
        values.setInt32(row, 0, row + 4); // 5 is taken: the second row fails
    connection.startTransaction();
    EXPECT_THROW(query.executeArray(values), DbException);
    // The commit must also throw, because SQLite already ended the transaction. The rollback runs
    // only if the layer still reports a transaction open.
    EXPECT_THROW(connection.commit(), DbException);
    if (connection.inTransaction())
        connection.rollback();
    query.setSql(QStringLiteral("select count(*) from t"));
    query.open();
    // A count of 1 means that only the earlier row 5 survived and row 4 from the array was not
    // kept.
    EXPECT_EQ(query.text(0), QStringLiteral("1"));
}

TEST_F(SqliteConnectionTest, ReportsTheLibraryVersion)
{
    // The version text must start with "3.".
    EXPECT_TRUE(m_connection->serverVersion().startsWith(QLatin1String("3."))) << qPrintable(m_connection->serverVersion());
}

} // namespace
