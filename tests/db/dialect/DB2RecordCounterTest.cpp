/*
 * Tests the DB2 record counter against a scripted database. Each test scripts an answer or a
 * failure for an exact SQL text, calls the counter, and then checks both the returned values and
 * the log of statements that were sent. The fixture opens a DB2-provider connection in the base
 * SetUp and only then passes it to the counter. The tests cover caching of the server version, the
 * text of the count query, and the rule that no call raises, whether a query fails or no
 * connection is set.
 */
#include "db/db2/DB2DBHelper.h"
#include "db/db2/DB2RecordCounter.h"
#include "db/dialect/DialectTestSupport.h"

namespace {

// The exact text the counter must send. The scripted database matches answers by this string, so
// any change to the query text makes every answer below miss.
const QString kVersionSql = QStringLiteral("select VERSIONNUMBER from sysibm.sysversions");

class DB2RecordCounterTest : public TScriptedKindTest
{
protected:
    DB2RecordCounterTest() : TScriptedKindTest(QStringLiteral("DB2")) {}

    void SetUp() override
    {
        TScriptedKindTest::SetUp();
        // This must follow the base SetUp, which creates Connection; before that, Connection.get()
        // is still null.
        Counter.SetConnection(Connection.get());
    }

    TDB2RecordCounter Counter;
};

TEST_F(DB2RecordCounterTest, VersionIsReadOnceAndDecidesVersion6)
{
    Database.answer(kVersionSql, {"VERSIONNUMBER"}, {{6010000}});
    EXPECT_EQ(Counter.GetServerVersion(), QStringLiteral("6010000"));
    EXPECT_TRUE(Counter.IsVersion6());
    // The second call is served from the cached value, so the log at the end holds the version
    // query only once.
    EXPECT_EQ(Counter.GetServerVersion(), QStringLiteral("6010000"));
    EXPECT_EQ(TakeLog(), QStringList({kVersionSql}));
}

TEST_F(DB2RecordCounterTest, AnUnreadableVersionIsEmptyAndAskedAgain)
{
    // A failing catalog query gives an empty version rather than an exception, and the empty
    // result is not cached.
    Database.fail(kVersionSql, QStringLiteral("SQL0204N SYSIBM.SYSVERSIONS is an undefined name"));
    EXPECT_EQ(Counter.GetServerVersion(), QString());
    // Because the failure is not cached, IsVersion6 queries again, and so does the call below with
    // an empty result set: three sends in all.
    EXPECT_FALSE(Counter.IsVersion6());
    Database.answer(kVersionSql, {"VERSIONNUMBER"}, {});
    EXPECT_EQ(Counter.GetServerVersion(), QString());
    EXPECT_EQ(TakeLog(), QStringList({kVersionSql, kVersionSql, kVersionSql}));
}

TEST_F(DB2RecordCounterTest, CountRowsWrapsTheQueryWithoutAliasAndNeverRaises)
{
    const QString inner = QStringLiteral("select * from APP.ORDERS where NOTE = 'a:b'");
    // The inner query is embedded verbatim in parentheses with no alias after them, including the
    // quoted literal that holds a colon.
    const QString countSql = QStringLiteral("select count(1) from (") + inner + QLatin1Char(')');
    Database.answer(countSql, {"1"}, {{42}});
    EXPECT_EQ(Counter.CountRows(inner), 42);

    // A non-numeric value, an empty result set and a failing statement each give 0, yet each
    // statement is still sent, so the log holds four entries.
    Database.answer(countSql, {"1"}, {{"not a number"}});
    EXPECT_EQ(Counter.CountRows(inner), 0);
    Database.answer(countSql, {"1"}, {});
    EXPECT_EQ(Counter.CountRows(inner), 0);
    Database.fail(countSql, QStringLiteral("SQL0104N syntax error"));
    EXPECT_EQ(Counter.CountRows(inner), 0);
    EXPECT_EQ(TakeLog(), QStringList({countSql, countSql, countSql, countSql}));
}

TEST_F(DB2RecordCounterTest, WithoutConnectionNothingIsRaised)
{
    // A counter that was never given a connection returns an empty version and a count of 0
    // instead of raising.
    TDB2RecordCounter counter;
    EXPECT_EQ(counter.GetServerVersion(), QString());
    EXPECT_EQ(counter.CountRows(QStringLiteral("select 1 from sysibm.sysdummy1")), 0);
    // With a null connection, DB2 still answers that record-count queries are supported.
    EXPECT_TRUE(TDB2DBHelper().SupportsRecordCountQuery(nullptr, QStringLiteral("select 1 from t")));
}

} // namespace
