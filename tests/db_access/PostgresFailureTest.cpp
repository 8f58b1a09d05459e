/*
 * Drives PostgreSQL through psqlODBC into failures and checks what the connection and the query
 * report afterwards. The fixture first checks the listed environment variables and registers the
 * ODBC driver name. It then keeps an admin connection, which creates lb_fail before each test and
 * drops it after. connect builds a fresh connection from the same variables, terminate has the
 * admin session end another connection's server process, and fill writes rows in one array insert.
 * Each test either ends a session or gives a wrong password, then checks the exception, the
 * connection's state and what reached the table.
 */
#include "TestServers.h"
#include "app/AppException.h"
#include "db/access/DbConnection.h"
#include "db/access/DbException.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbQuery.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// These are the variables LB_REQUIRE_SERVER_ENV checks in SetUp before anything connects.
const QStringList kPostgresEnv = {"ODBCSYSINI", "LB_ODBC_PG_DRIVER", "LB_PG_HOST", "LB_PG_PORT",
                                  "LB_PG_DATABASE", "LB_PG_USER", "LB_PG_PASSWORD"};

// PostgreSQL through psqlODBC when things go wrong: the server ends the
// session (as a crash, a restart or an administrator would), credentials
// are wrong.
class PostgresFailureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_SERVER_ENV(kPostgresEnv);
        TDbProviderMap::instance().setOdbcDriverName(QStringLiteral("PostgreSQL"), TTestServers::value("LB_ODBC_PG_DRIVER"));
        m_admin = connect();
        exec(*m_admin, QStringLiteral("drop table if exists lb_fail"));
        exec(*m_admin, QStringLiteral("create table lb_fail (id integer primary key, name varchar(40))"));
    }

    void TearDown() override
    {
        // The drop runs only while the admin connection is still open, because a failed SetUp can
        // leave m_admin null.
        if (m_admin && m_admin->connected())
            exec(*m_admin, QStringLiteral("drop table if exists lb_fail"));
    }

    static std::unique_ptr<TDbConnection> connect(const QString &extra = QString(), const QString &password = QString())
    {
        auto connection = std::make_unique<TDbConnection>();
        connection->setProviderName(QStringLiteral("PostgreSQL"));
        connection->setServer(TTestServers::value("LB_PG_HOST"));
        connection->setPort(TTestServers::value("LB_PG_PORT").toInt());
        connection->setDatabase(TTestServers::value("LB_PG_DATABASE"));
        connection->setUsername(TTestServers::value("LB_PG_USER"));
        // A null password means the configured one is used; any given string, even a wrong one, is
        // passed on as it is.
        connection->setPassword(password.isNull() ? TTestServers::value("LB_PG_PASSWORD") : password);
        // extra is appended to the connect string that the provider map builds from these
        // settings, so driver options such as UseDeclareFetch ride on the normal string.
        if (!extra.isEmpty())
            connection->setConnectString(TDbProviderMap::instance().requestFor(connection->settings()).connectString + extra);
        connection->open();
        return connection;
    }

    static void exec(TDbConnection &connection, const QString &sql)
    {
        TDbQuery query(&connection);
        query.setSql(sql);
        query.execute();
    }

    static qint64 number(TDbConnection &connection, const QString &sql)
    {
        TDbQuery query(&connection);
        query.setSql(sql);
        query.open();
        return query.toInt64(0);
    }

    // Ends the other connection's server session.
    void terminate(TDbConnection &victim)
    {
        // The pid must come from the victim's own session, because pg_backend_pid answers for the
        // session that runs it.
        const qint64 pid = number(victim, QStringLiteral("select pg_backend_pid()"));
        // pg_terminate_backend returns true once it has signalled the process, and that reads here
        // as 1.
        EXPECT_EQ(number(*m_admin, QStringLiteral("select pg_terminate_backend(%1)").arg(pid)), 1);
    }

    void fill(int rows)
    {
        // Two columns by rows rows, with ids running from 1 to rows, so fill(5000) leaves max(id)
        // at 5000.
        TDbParamArray values(2, rows);
        for (int row = 0; row < rows; ++row) {
            values.setInt32(row, 0, row + 1);
            values.setText(row, 1, QStringLiteral("name %1").arg(row));
        }
        TDbQuery insert(m_admin.get());
        insert.setSql(QStringLiteral("insert into lb_fail (id, name) values (:id, :name)"));
        ASSERT_TRUE(insert.executeArray(values).allWritten());
    }

    std::unique_ptr<TDbConnection> m_admin;
};

TEST_F(PostgresFailureTest, WrongCredentialsAreAClearErrorAndLeaveTheConnectionClosed)
{
    std::unique_ptr<TDbConnection> connection;
    try {
        // connect opens the connection, so a wrong password throws before the assignment, and the
        // failure line is reached only if the login succeeds.
        connection = connect(QString(), QStringLiteral("not the password"));
        ADD_FAILURE() << "connected with a wrong password";
    } catch (const DbException &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("password"), Qt::CaseInsensitive)) << error.message().toStdString();
        EXPECT_FALSE(error.sqlState().isEmpty());
    }
    // The second half reuses one object: a failed open must leave it closed but ready to open
    // again once its password changes.
    TDbConnection reused;
    reused.setProviderName(QStringLiteral("PostgreSQL"));
    reused.setServer(TTestServers::value("LB_PG_HOST"));
    reused.setPort(TTestServers::value("LB_PG_PORT").toInt());
    reused.setDatabase(TTestServers::value("LB_PG_DATABASE"));
    reused.setUsername(TTestServers::value("LB_PG_USER"));
    reused.setPassword(QStringLiteral("wrong"));
    EXPECT_THROW(reused.open(), DbException);
    EXPECT_FALSE(reused.connected());
    // The same object connects once the password is right.
    reused.setPassword(TTestServers::value("LB_PG_PASSWORD"));
    reused.open();
    EXPECT_TRUE(reused.connected());
}

TEST_F(PostgresFailureTest, ADroppedConnectionMidFetchThrowsAndClosesTheConnection)
{
    fill(5000);
    // Fetch from a server-side cursor, so rows really come while reading.
    auto reader = connect(QStringLiteral("UseDeclareFetch=1;Fetch=20;"));
    TDbQuery select(reader.get());
    select.setFetchSize(10);
    select.setSql(QStringLiteral("select id, name from lb_fail order by id"));
    select.open();
    for (int i = 0; i < 5; ++i)
        select.next();
    // Five next() calls from the first row land on the sixth, whose id is 6.
    EXPECT_EQ(select.toInt64(0), 6);
    terminate(*reader);

    bool failed = false;
    try {
        // The 5000 bound ends the loop even if no error ever comes.
        for (int i = 0; i < 5000 && !select.eof(); ++i)
            select.next();
    } catch (const DbException &error) {
        failed = true;
        EXPECT_TRUE(error.isConnectionLost()) << error.sqlState().toStdString() << " " << error.message().toStdString();
    }
    EXPECT_TRUE(failed) << "reading went on after the session ended";
    EXPECT_FALSE(reader->connected());
    EXPECT_FALSE(select.active());
    // After the connection is lost the query is inactive, and executing it again throws rather
    // than reconnecting.
    EXPECT_THROW(select.execute(), DbException);

    // Reopening the same object and counting 5000 rows shows that the failure closed the
    // connection without touching the data.
    reader->open();
    EXPECT_EQ(number(*reader, QStringLiteral("select count(*) from lb_fail")), 5000);
    select.setSql(QStringLiteral("select max(id) from lb_fail"));
    select.open();
    EXPECT_EQ(select.toInt64(0), 5000);
}

TEST_F(PostgresFailureTest, AServerGoneMidTransactionKeepsNothingAndSaysSo)
{
    auto writer = connect();
    TDbQuery insert(writer.get());
    insert.setSql(QStringLiteral("insert into lb_fail (id, name) values (:id, :name)"));
    writer->startTransaction();
    insert.paramByName(QStringLiteral("id")).setInt32(1);
    insert.paramByName(QStringLiteral("name")).setText(QStringLiteral("before"));
    insert.execute();
    terminate(*writer);

    TDbParamArray values(2, 3);
    for (int row = 0; row < 3; ++row) {
        values.setInt32(row, 0, row + 10);
        values.setText(row, 1, QStringLiteral("after"));
    }
    // No status may claim a row written on a session that is gone.
    EXPECT_THROW(insert.executeArray(values), DbException);
    EXPECT_FALSE(writer->connected());
    EXPECT_FALSE(writer->inTransaction());
    EXPECT_THROW(writer->commit(), DbException);
    // The insert made before the termination was inside the open transaction, so ending the
    // session rolls it back and the table stays empty.
    EXPECT_EQ(number(*m_admin, QStringLiteral("select count(*) from lb_fail")), 0);
}

TEST_F(PostgresFailureTest, ACommitThatFailsEndsTheTransaction)
{
    auto writer = connect();
    writer->startTransaction();
    exec(*writer, QStringLiteral("insert into lb_fail (id, name) values (1, 'x')"));
    terminate(*writer);
    // The commit fails because the session is gone, yet it must still end the transaction and
    // close the connection.
    EXPECT_THROW(writer->commit(), DbException);
    EXPECT_FALSE(writer->inTransaction());
    EXPECT_FALSE(writer->connected());
    EXPECT_EQ(number(*m_admin, QStringLiteral("select count(*) from lb_fail")), 0);
}

} // namespace
