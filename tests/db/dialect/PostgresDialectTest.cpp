// The statements whose syntax PostgreSQL shares with DB2 and Oracle, run on
// the real test server: the Oracle MERGE against a table named dual, DB2's
// "fetch first N rows only", and the executor's script splitting and stop on
// the first error.
#include "db/UniSqlExecutor.h"
#include "db/access/DbConnection.h"
#include "db/access/DbException.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbQuery.h"
#include "db/db2/DB2DBHelper.h"
#include "db/oracle/OracleDBHelper.h"
#include "db_access/TestServers.h"
#include "support/PostgresTestServer.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {

class PostgresDialectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_SERVER_ENV((PostgresTestServer::Variables()));
        PostgresTestServer::Configure(Connection);
        Connection.open();

        // Each test gets its own schema: "lb_dialect_" plus 12 hex digits of a new UUID, since
        // Id128 has no braces or dashes.
        Schema = QStringLiteral("lb_dialect_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        Executor.SetConnection(&Connection);
        // An unqualified "dual" must be this schema's one-row table.
        Executor.Execute(QStringLiteral("create schema %1;\nset search_path to %1;\n"
                                        "create table dual (dummy varchar(1));\ninsert into dual values ('X');")
                             .arg(Schema));
    }

    void TearDown() override
    {
        // If SetUp stopped before the connection opened, there is nothing to drop.
        if (!Connection.connected())
            return;
        try {
            // Cascade also drops every table the test created inside the schema. A cleanup error
            // is recorded as a test failure instead of leaving TearDown.
            Executor.Execute(QStringLiteral("drop schema if exists %1 cascade").arg(Schema));
        } catch (const std::exception &error) {
            ADD_FAILURE() << "cleanup: " << error.what();
        }
        Connection.close();
    }

    // Every row of a query as "v1|v2|...".
    QStringList Rows(const QString &sql)
    {
        TDbQuery query(&Connection);
        query.setSql(sql);
        query.open();
        QStringList rows;
        // Each field is read through text(), so a NULL shows up as an empty part, as in
        // "2|O'Brien|".
        for (; !query.eof(); query.next()) {
            QStringList values;
            for (int i = 0; i < query.fieldCount(); ++i)
                values << query.text(i);
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    QString Merge(const TDBHelper &helper, const QString &table, const QStringList &values, const QStringList &fields)
    {
        // In these tests the first field is always the key.
        return helper.BuildMergeStatement(Schema, table, values, fields, fields.first());
    }

    TDbConnection Connection;
    TUniSqlExecutor Executor;
    QString Schema;
};

TEST_F(PostgresDialectTest, OracleMergeInsertsThenUpdatesAgainstDual)
{
    const TOracleDBHelper helper;
    const QString people = helper.QualifiedName(Schema, QStringLiteral("PEOPLE"));
    Executor.Execute(QStringLiteral("create table %1 (\"ID\" int primary key, \"NAME\" varchar(20), \"CITY\" varchar(20))")
                         .arg(people));
    const QStringList fields = {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("CITY")};
    // EscapeString only doubles the quote; the caller adds the surrounding quotes, because the
    // builder inserts values verbatim.
    const QString obrien = QLatin1Char('\'') + helper.EscapeString(QStringLiteral("O'Brien")) + QLatin1Char('\'');

    EXPECT_TRUE(Executor.Execute(Merge(helper, QStringLiteral("PEOPLE"), {"1", "'Ann'", "'Oslo'"}, fields)));
    EXPECT_TRUE(Executor.Execute(Merge(helper, QStringLiteral("PEOPLE"), {"2", obrien, "NULL"}, fields)));
    // Key 1 already exists, so this merge updates that row instead of inserting, leaving
    // 1|Bob|Bergen.
    EXPECT_TRUE(Executor.Execute(Merge(helper, QStringLiteral("PEOPLE"), {"1", "'Bob'", "'Bergen'"}, fields)));

    EXPECT_EQ(Rows(QStringLiteral("select \"ID\", \"NAME\", \"CITY\" from %1 order by \"ID\"").arg(people)),
              QStringList({"1|Bob|Bergen", "2|O'Brien|"}));
}

TEST_F(PostgresDialectTest, OracleMergeOfKeyOnlyAndOddlyNamedTables)
{
    const TOracleDBHelper helper;
    // The table and column names contain blanks and quotes, so every use must go through QuoteName
    // or QualifiedName.
    const QString odd = QStringLiteral("key \"only\" table");
    Executor.Execute(QStringLiteral("create table %1 (%2 int primary key)")
                         .arg(helper.QualifiedName(Schema, odd), helper.QuoteName(QStringLiteral("Id\"x"))));
    // The second run matches key 7. With no UPDATE clause the row stays the same, so exactly one
    // row remains.
    for (int run = 0; run < 2; ++run)
        EXPECT_TRUE(Executor.Execute(Merge(helper, odd, {"7"}, {QStringLiteral("Id\"x")})));
    EXPECT_EQ(Rows(QStringLiteral("select * from %1").arg(helper.QualifiedName(Schema, odd))), QStringList({"7"}));
}

TEST_F(PostgresDialectTest, DB2FetchFirstLimitsTheRows)
{
    const TDB2DBHelper helper;
    const QString numbers = helper.QualifiedName(Schema, QStringLiteral("NUMBERS"));
    Executor.Execute(QStringLiteral("create table %1 (\"N\" int);\ninsert into %1 values (5), (3), (1), (4), (2);")
                         .arg(numbers));
    const QString sql = QStringLiteral("select \"N\" from %1 order by \"N\"").arg(numbers);
    // The limit applies after ORDER BY, so only the two smallest numbers come back.
    EXPECT_EQ(Rows(helper.LimitRows(sql, 2)), QStringList({"1", "2"}));
    EXPECT_EQ(Rows(helper.LimitRows(sql, 10)).size(), 5);
}

TEST_F(PostgresDialectTest, ExecutorSplitsScriptsAndStopsAtTheFirstError)
{
    const QString log = Schema + QStringLiteral(".log_lines");
    // The script is split at semicolons, but not at one inside a string literal or a comment,
    // which gives exactly two rows.
    EXPECT_TRUE(Executor.Execute(QStringLiteral("create table %1 (line varchar(40));\n"
                                                "insert into %1 values ('semicolon; inside');\n"
                                                "-- a comment; with a semicolon\n"
                                                "insert into %1 values ('second');")
                                     .arg(log)));
    EXPECT_EQ(Rows(QStringLiteral("select line from %1 order by line").arg(log)),
              QStringList({"second", "semicolon; inside"}));

    try {
        // Execution stops at the failing second statement: 'before' has already been inserted and
        // stays, while 'after' never runs.
        Executor.Execute(QStringLiteral("insert into %1 values ('before');\n"
                                        "insert into %2.no_such_table values (1);\n"
                                        "insert into %1 values ('after');")
                             .arg(log, Schema));
        FAIL() << "the failing statement did not raise";
    } catch (const DbException &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("no_such_table"))) << error.what();
    }
    // Succeeded() still reports the failed run after the exception.
    EXPECT_FALSE(Executor.Succeeded());
    EXPECT_EQ(Rows(QStringLiteral("select line from %1 where line in ('before', 'after')").arg(log)),
              QStringList({"before"}));
}

} // namespace
