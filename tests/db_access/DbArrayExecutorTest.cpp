/*
 * Drives TDbQuery::executeArray through TDbConnection into a driver registered as "scripted",
 * whose connection and statements share one TScriptedStore per database name in the static
 * stores() map. The connection's "mode" and "maxarray" options choose the array profile the driver
 * reports and how its executeArray handles a bad row. Each parameterized test gets a fresh store
 * named after itself and inserts rows whose bad ones have a NULL name. It then compares the
 * returned per-row statuses with the ids the store committed and with the store's counts of array
 * and single executes, which cover every call the layer made on that connection.
 */
#include "TestServers.h"
#include "db/access/DbConnection.h"
#include "db/access/DbDriverRegistry.h"
#include "db/access/DbException.h"
#include "db/access/DbQuery.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

// A scripted driver that executes parameter arrays the way the real drivers
// that cannot run here do (DB2 CLI: per-row status but atomic; Oracle: stops at
// the first bad row), over an in-memory table of ids with transactions.
// It shows that the layer's statuses match what such a database keeps.
namespace {

// committed holds the ids that survive; pending is the working copy while a transaction runs; the
// counters record how the layer split the rows into calls.
struct TScriptedStore
{
    std::set<int> committed;
    std::set<int> pending;
    bool inTransaction = false;
    int arrayCalls = 0;
    int arrayRows = 0; // rows sent in arrays
    int singleCalls = 0;

    // Inside a transaction writes go to pending, otherwise straight to committed, so a rollback
    // drops them just by leaving committed as it was.
    std::set<int> &target() { return inTransaction ? pending : committed; }
};

std::map<QString, TScriptedStore> &stores()
{
    // A function-local static, so the one registered driver reaches each test's store by the
    // database name given at connect; indexing an unknown name creates an empty store.
    static std::map<QString, TScriptedStore> all;
    return all;
}

// Inserting this id inside a transaction costs the whole transaction.
constexpr int kDeadlockId = 99;

// A row fails when its name is NULL or its id is taken.
bool rowFails(const std::set<int> &table, int id, bool nameIsNull)
{
    // Passing a trial copy instead of the table lets duplicates inside one array fail too.
    return nameIsNull || table.count(id) > 0;
}

class TScriptedStatement : public TDbDriverStatement
{
public:
    TScriptedStatement(TScriptedStore &store, const QString &mode) : m_store(store), m_mode(mode) {}

    void prepare(const QString &) override {}
    void unprepare() override {}
    bool execute(const std::vector<const TDbParam *> &markers) override
    {
        // Counts every single-row execute, which the tests use to bound how many rows ran alone.
        ++m_store.singleCalls;
        // Marker 0 is the id and marker 1 the name, in the order of the placeholders in the
        // insert.
        const int id = markers[0]->value().asInt32();
        if (id == kDeadlockId && m_store.inTransaction) {
            // The server chose this transaction as a deadlock victim and undid it.
            m_store.pending = m_store.committed;
            throw DbException(QStringLiteral("deadlock detected"), QStringLiteral("40001"));
        }
        if (rowFails(m_store.target(), id, markers[1]->isNull()))
            throw DbException(QStringLiteral("row %1 refused").arg(id), QStringLiteral("23000"));
        m_store.target().insert(id);
        m_rowsAffected = 1;
        // false: the insert produces no result set.
        return false;
    }

    void executeArray(const TDbParamArray &values, const std::vector<int> &, TDbArrayResult &result) override
    {
        ++m_store.arrayCalls;
        const int rows = values.rowCount();
        m_store.arrayRows += rows;
        // Every row starts as not written, so rows after an Oracle-style stop keep that status.
        result.status.assign(static_cast<std::size_t>(rows), TDbArrayResult::rsNotWritten);
        result.errors.assign(static_cast<std::size_t>(rows), QString());
        // Rows go into a trial copy so that a failure in db2 or batch mode can drop them all; the
        // table takes the trial only at the end, or at the Oracle stop.
        std::set<int> trial = m_store.target();
        bool anyFailed = false;
        for (int row = 0; row < rows; ++row) {
            const int id = values.value(row, 0).asInt32();
            const bool fails = rowFails(trial, id, values.value(row, 1).isNull());
            if (fails) {
                anyFailed = true;
                result.status[static_cast<std::size_t>(row)] = TDbArrayResult::rsFailed;
                result.errors[static_cast<std::size_t>(row)] = QStringLiteral("row %1 refused").arg(id);
                // Oracle keeps the rows before the first bad one and runs none after it;
                // rowsAffected is the bad row's index, e.g. a bad row 2 leaves 2 rows kept.
                if (m_mode == QLatin1String("oracle")) {
                    m_store.target() = trial; // earlier rows stay, later ones never ran
                    result.rowsAffected = row;
                    return;
                }
                continue;
            }
            trial.insert(id);
            // The row is reported written even when db2 mode later keeps nothing of this array.
            result.status[static_cast<std::size_t>(row)] = TDbArrayResult::rsWritten; // as reported
        }
        // Batch mode has one outcome for the whole call, so even good rows are marked failed and
        // nothing is kept.
        if (m_mode == QLatin1String("batch") && anyFailed) {
            for (auto &status : result.status)
                status = TDbArrayResult::rsFailed;
            return;
        }
        // Example for 8 rows with rows 2 and 5 bad: statuses read written, written, failed,
        // written, written, failed, written, written, yet no id is kept and rowsAffected is left
        // as it was.
        if (m_mode == QLatin1String("db2") && anyFailed)
            return; // atomic: reported row by row, but nothing kept
        // Reached when no row failed, or in a mode not handled above; good rows are kept and
        // counted, e.g. 10 clean rows give 10.
        m_store.target() = trial;
        result.rowsAffected = rows - result.count(TDbArrayResult::rsFailed);
    }

    qint64 rowsAffected() const override { return m_rowsAffected; }
    int columnCount() const override { return 0; }
    // The statement has no columns, so asking for one throws; the reading methods below give empty
    // values.
    const TDbColumn &column(int) const override { throw AppException(QStringLiteral("no columns")); }
    void setFetchSize(int) override {}
    bool fetch() override { return false; }
    bool isNull(int) override { return true; }
    QString text(int) override { return QString(); }
    qint64 int64(int) override { return 0; }
    double float64(int) override { return 0; }
    TDbTimestamp timestamp(int) override { return TDbTimestamp(); }
    QByteArray bytes(int) override { return QByteArray(); }
    void closeCursor() override {}

private:
    TScriptedStore &m_store;
    QString m_mode;
    qint64 m_rowsAffected = 0;
};

class TScriptedConnection : public TDbDriverConnection
{
public:
    TScriptedConnection(TScriptedStore &store, const QString &mode, int maxArray) : m_store(store), m_mode(mode)
    {
        // loop mode reports no real arrays, and the tests expect no array call for it; batch has
        // one status per batch and the others one per row; oracle and loop keep earlier rows after
        // a failure; the tests read maxArraySize 0 as no limit.
        m_profile.realArrays = mode != QLatin1String("loop");
        m_profile.statusKind = mode == QLatin1String("batch") ? TDbArrayProfile::skPerBatch : TDbArrayProfile::skPerRow;
        m_profile.failureKeepsEarlierRows = mode == QLatin1String("oracle") || mode == QLatin1String("loop");
        m_profile.maxArraySize = maxArray;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString serverVersion() override { return QStringLiteral("scripted"); }
    TDbArrayProfile arrayProfile() const override { return m_profile; }
    void beginTransaction() override
    {
        m_store.inTransaction = true;
        // pending starts as a copy of committed, so rows inserted inside the transaction are
        // checked against committed ones as well.
        m_store.pending = m_store.committed;
    }
    void commit() override
    {
        m_store.committed = m_store.pending;
        m_store.inTransaction = false;
    }
    // pending is simply dropped; it is overwritten at the next beginTransaction.
    void rollback() override { m_store.inTransaction = false; }
    std::unique_ptr<TDbDriverStatement> createStatement() override
    {
        // Every statement of the connection shares the store and mode, so counters add up across
        // statements.
        return std::make_unique<TScriptedStatement>(m_store, m_mode);
    }
    TDbMetaTable metadata(TDbMetaKind kind, const TDbRestrictions &) override { return TDbMetaTable::forKind(kind); }

private:
    TScriptedStore &m_store;
    QString m_mode;
    TDbArrayProfile m_profile;
    bool m_open = true;
};

class TScriptedDriver : public TDbDriver
{
public:
    QString name() const override { return QStringLiteral("scripted"); }
    std::unique_ptr<TDbDriverConnection> connect(const TDbConnectRequest &request) override
    {
        // A missing "maxarray" option reads as 0 through toInt; the store is chosen by the
        // connection's database name.
        const QString mode = request.options.value(QStringLiteral("mode"));
        return std::make_unique<TScriptedConnection>(stores()[request.database], mode,
                                                     request.options.value(QStringLiteral("maxarray")).toInt());
    }
};

struct TExecutorCase
{
    const char *mode;
    int maxArray;
    bool inTransaction;
};

// Lets gtest print a case in failure messages as its mode, limit and transaction setting instead
// of raw bytes.
void PrintTo(const TExecutorCase &c, std::ostream *out)
{
    *out << c.mode << " max " << c.maxArray << (c.inTransaction ? " in a transaction" : " autocommit");
}

class DbArrayExecutorTest : public ::testing::TestWithParam<TExecutorCase>
{
protected:
    static void SetUpTestSuite()
    {
        // Registration happens once per process; the check avoids a second registration when the
        // transaction test below has already registered the driver.
        if (!TDbDriverRegistry::instance().contains(QStringLiteral("scripted")))
            TDbDriverRegistry::instance().registerDriver(std::make_unique<TScriptedDriver>());
    }

    void SetUp() override
    {
        // For a parameterized test the name carries the parameter suffix, so each instance starts
        // with its own empty store.
        m_database = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        stores()[m_database] = TScriptedStore();
        m_connection.setProviderName(QStringLiteral("Scripted"));
        m_connection.setDatabase(m_database);
        m_connection.setSpecificOption(QStringLiteral("mode"), QString::fromLatin1(GetParam().mode));
        m_connection.setSpecificOption(QStringLiteral("maxarray"), QString::number(GetParam().maxArray));
        m_connection.open();
    }

    TScriptedStore &store() { return stores()[m_database]; }

    // Ids 1..rows; the rows in nullRows have no name.
    static TDbParamArray rowsWithBadOnes(int rows, const std::set<int> &nullRows)
    {
        // Two columns, id then name; a row listed in nullRows gets no text, so its name stays
        // NULL, e.g. (8, {2, 5}) gives ids 1 to 8 with ids 3 and 6 nameless.
        TDbParamArray values(2, rows);
        for (int row = 0; row < rows; ++row) {
            values.setInt32(row, 0, row + 1);
            if (!nullRows.count(row))
                values.setText(row, 1, QStringLiteral("r%1").arg(row));
        }
        return values;
    }

    TDbArrayResult run(const TDbParamArray &values)
    {
        TDbQuery insert(&m_connection);
        insert.setSql(QStringLiteral("insert into t (id, name) values (:id, :name)"));
        // The transaction wraps only the array call, and the commit moves pending into committed,
        // so every case can be checked on committed.
        if (GetParam().inTransaction)
            m_connection.startTransaction();
        TDbArrayResult result = insert.executeArray(values);
        if (GetParam().inTransaction)
            m_connection.commit();
        return result;
    }

    QString m_database;
    TDbConnection m_connection;
};

TEST_P(DbArrayExecutorTest, StatusesMatchTheRowsTheDatabaseKept)
{
    // Rows 2 and 5, ids 3 and 6, are bad; every profile must end with ids 1, 2, 4, 5, 7 and 8 kept
    // and marked written, although db2 and batch keep nothing of a failing array and oracle stops
    // at the first bad row.
    const TDbArrayResult result = run(rowsWithBadOnes(8, {2, 5}));
    std::set<int> written;
    for (std::size_t row = 0; row < result.status.size(); ++row) {
        if (result.status[row] == TDbArrayResult::rsWritten)
            written.insert(static_cast<int>(row) + 1);
    }
    EXPECT_EQ(written, (std::set<int>{1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(store().committed, written);
    EXPECT_EQ(result.status[2], TDbArrayResult::rsFailed);
    EXPECT_EQ(result.status[5], TDbArrayResult::rsFailed);
    EXPECT_FALSE(result.errors[5].isEmpty());
    // 8 rows minus the 2 bad ones.
    EXPECT_EQ(result.rowsAffected, 6);
    EXPECT_FALSE(m_connection.inTransaction());
}

TEST_P(DbArrayExecutorTest, ACleanArrayTravelsInArraysOfTheLargestSize)
{
    const TDbArrayResult result = run(rowsWithBadOnes(10, {}));
    EXPECT_TRUE(result.allWritten());
    EXPECT_EQ(store().committed.size(), 10u);
    if (QLatin1String(GetParam().mode) == QLatin1String("loop")) {
        EXPECT_EQ(store().arrayCalls, 0);
        EXPECT_EQ(store().singleCalls, 10);
    } else {
        // Unlimited arrays send all 10 rows in one call; a limit of 3 needs ceil(10 / 3) = 4 calls
        // and a limit of 4 needs 3.
        const int max = GetParam().maxArray > 0 ? GetParam().maxArray : 10;
        EXPECT_EQ(store().arrayCalls, (10 + max - 1) / max);
        EXPECT_EQ(store().singleCalls, 0);
    }
}

// An all-or-nothing array with a few bad rows is searched in halves (or,
// where the driver names its failing rows, only those run alone): every good
// row is kept once, every bad one named, in far fewer executes than one per
// row.
TEST_P(DbArrayExecutorTest, BadRowsOfAnAtomicArrayAreFoundWithoutRunningEveryRowAlone)
{
    // Ids 1 to 96, all below 99, so no row triggers the scripted deadlock.
    constexpr int rows = 96; // ids below the scripted deadlock id
    // The bad rows include the first and the last row and a neighbouring pair.
    const std::set<int> bad = {0, 40, 60, 61, 95};
    const TDbArrayResult result = run(rowsWithBadOnes(rows, bad));
    std::set<int> expected;
    for (int row = 0; row < rows; ++row) {
        EXPECT_EQ(result.status[static_cast<std::size_t>(row)], bad.count(row) ? TDbArrayResult::rsFailed : TDbArrayResult::rsWritten)
            << "row " << row;
        if (!bad.count(row))
            expected.insert(row + 1);
    }
    EXPECT_EQ(store().committed, expected);
    EXPECT_EQ(result.rowsAffected, rows - static_cast<int>(bad.size()));
    const QString mode = QString::fromLatin1(GetParam().mode);
    // Only unlimited all-or-nothing arrays are held to fewer than 48 executes in all; with a small
    // limit the count is not checked.
    const bool largeAtomicArrays = (mode == QLatin1String("batch") || mode == QLatin1String("db2")) && GetParam().maxArray == 0;
    if (largeAtomicArrays) {
        EXPECT_LT(store().arrayCalls + store().singleCalls, rows / 2) << "the search ran most rows alone";
    }
}

// A driver that reports per row what failed in an array it undid: the rows
// it named run alone, all the others go again as arrays, none of them alone.
TEST_P(DbArrayExecutorTest, RowsNamedInAnUndoneArrayAreTheOnlyOnesRunAlone)
{
    if (QLatin1String(GetParam().mode) != QLatin1String("db2"))
        GTEST_SKIP() << "only an atomic array with per-row status names its failing rows";
    // Four bad rows out of 48, two of them adjacent.
    const std::set<int> bad = {3, 17, 18, 40};
    const TDbArrayResult result = run(rowsWithBadOnes(48, bad));
    for (int row = 0; row < 48; ++row)
        EXPECT_EQ(result.status[static_cast<std::size_t>(row)], bad.count(row) ? TDbArrayResult::rsFailed : TDbArrayResult::rsWritten)
            << "row " << row;
    EXPECT_EQ(store().committed.size(), 48u - bad.size());
    // Exactly the 4 bad rows ran alone; every good row went back in arrays.
    EXPECT_EQ(store().singleCalls, static_cast<int>(bad.size()));
}

// After bad rows, all-or-nothing arrays get smaller, so that rows spread
// through the data do not make every large array fail and be sent again;
// every row is still accounted for on each call. A new statement starts
// over at the largest arrays.
TEST_P(DbArrayExecutorTest, ArraysShrinkAfterBadRowsAndStartOverWithANewStatement)
{
    const QString mode = QString::fromLatin1(GetParam().mode);
    if ((mode != QLatin1String("batch") && mode != QLatin1String("db2")) || GetParam().maxArray != 0)
        GTEST_SKIP() << "only unlimited all-or-nothing arrays change their size";
    constexpr int rows = 80; // ids below the scripted deadlock id
    TDbQuery insert(&m_connection);
    insert.setSql(QStringLiteral("insert into t (id, name) values (:id, :name)"));
    std::set<int> bad;
    // Rows 5, 25, 45 and 65 are bad, one in every 20.
    for (int row = 5; row < rows; row += 20)
        bad.insert(row);
    // Each round empties the store, so its counters and committed ids belong to that round alone,
    // while the same TDbQuery carries whatever it learned into the next round.
    const auto runRound = [&](const TDbParamArray &values) {
        stores()[m_database] = TScriptedStore();
        if (GetParam().inTransaction)
            m_connection.startTransaction();
        const TDbArrayResult result = insert.executeArray(values);
        if (GetParam().inTransaction)
            m_connection.commit();
        return result;
    };
    for (int round = 0; round < 3; ++round) {
        const TDbArrayResult result = runRound(rowsWithBadOnes(rows, bad));
        std::set<int> expected;
        for (int row = 0; row < rows; ++row) {
            EXPECT_EQ(result.status[static_cast<std::size_t>(row)], bad.count(row) ? TDbArrayResult::rsFailed : TDbArrayResult::rsWritten)
                << "round " << round << ", row " << row;
            if (!bad.count(row))
                expected.insert(row + 1);
        }
        EXPECT_EQ(store().committed, expected) << "round " << round;
    }
    // A clean run after three rounds with bad rows: more than 4 array calls shows the arrays
    // stayed small, and arrayRows of exactly 80 shows that no row went twice.
    runRound(rowsWithBadOnes(rows, {}));
    EXPECT_GT(store().arrayCalls, 4) << "a clean array after bad rows still went in one piece";
    EXPECT_EQ(store().arrayRows, rows);
    EXPECT_EQ(store().committed.size(), static_cast<std::size_t>(rows));

    // Setting the same SQL again counts as a new statement, so the following clean run must go in
    // a single array.
    insert.setSql(QStringLiteral("insert into t (id, name) values (:id, :name)"));
    runRound(rowsWithBadOnes(rows, {}));
    EXPECT_EQ(store().arrayCalls, 1);
}

// Rows that mostly fail (a bulk load's set-aside rows) would make nearly
// every array fail: after such a call the rows go one by one, each with its
// own outcome.
TEST_P(DbArrayExecutorTest, MostlyBadRowsRunAloneOnceTheStatementHasSeenThem)
{
    const QString mode = QString::fromLatin1(GetParam().mode);
    if (mode != QLatin1String("batch") && mode != QLatin1String("db2"))
        GTEST_SKIP() << "only all-or-nothing arrays are searched";
    TDbQuery insert(&m_connection);
    insert.setSql(QStringLiteral("insert into t (id, name) values (:id, :name)"));
    // Six of the eight rows are bad; only ids 4 and 8 can be kept.
    const std::set<int> mostly = {0, 1, 2, 4, 5, 6};
    for (int round = 0; round < 2; ++round) {
        stores()[m_database] = TScriptedStore();
        if (GetParam().inTransaction)
            m_connection.startTransaction();
        const TDbArrayResult result = insert.executeArray(rowsWithBadOnes(8, mostly));
        if (GetParam().inTransaction)
            m_connection.commit();
        EXPECT_EQ(result.count(TDbArrayResult::rsFailed), 6) << "round " << round;
        EXPECT_EQ(store().committed, (std::set<int>{4, 8})) << "round " << round;
    }
    // The store is reset each round, so these counts are of the second round alone: after the
    // first round had shown mostly bad rows, all 8 ran alone and none in an array.
    EXPECT_EQ(store().arrayCalls, 0);
    EXPECT_EQ(store().singleCalls, 8);
}

// A failure that undid the whole transaction is no row failure: the rows
// before it are gone too, so the call fails instead of reporting them written.
TEST(DbArrayExecutorTransactionTest, ALostTransactionFailsTheWholeCall)
{
    // This test is outside the parameterized suite, so it registers the driver itself when needed.
    if (!TDbDriverRegistry::instance().contains(QStringLiteral("scripted")))
        TDbDriverRegistry::instance().registerDriver(std::make_unique<TScriptedDriver>());
    stores()[QStringLiteral("lost")] = TScriptedStore();
    TDbConnection connection;
    connection.setProviderName(QStringLiteral("Scripted"));
    connection.setDatabase(QStringLiteral("lost"));
    // Loop mode sends rows one at a time, so the deadlock id reaches the single-row execute, which
    // undoes the transaction.
    connection.setSpecificOption(QStringLiteral("mode"), QStringLiteral("loop"));
    connection.open();

    TDbParamArray values(2, 5);
    for (int row = 0; row < 5; ++row) {
        // Row 3 carries the deadlock id; rows 0 to 2 are inserted into pending before it and wiped
        // by it.
        values.setInt32(row, 0, row == 3 ? kDeadlockId : row + 1);
        values.setText(row, 1, QStringLiteral("r%1").arg(row));
    }
    TDbQuery insert(&connection);
    insert.setSql(QStringLiteral("insert into t (id, name) values (:id, :name)"));
    connection.startTransaction();
    try {
        // The call must throw the deadlock's DbException rather than return statuses that would
        // report rows 0 to 2 as written.
        insert.executeArray(values);
        FAIL() << "a lost transaction was reported as row statuses";
    } catch (const DbException &error) {
        EXPECT_EQ(error.sqlState(), QStringLiteral("40001"));
    }
    connection.rollback();
    // Nothing was committed, so committed stays empty after the rollback.
    EXPECT_TRUE(stores()[QStringLiteral("lost")].committed.empty());
}

// Seven profiles: each mode with unlimited arrays, db2, oracle and batch also with a small limit,
// mixing transaction and autocommit.
INSTANTIATE_TEST_SUITE_P(Profiles, DbArrayExecutorTest,
                         ::testing::Values(TExecutorCase{"db2", 0, true}, TExecutorCase{"db2", 3, false},
                                           TExecutorCase{"oracle", 0, true}, TExecutorCase{"oracle", 4, false},
                                           TExecutorCase{"batch", 0, false}, TExecutorCase{"batch", 3, true},
                                           TExecutorCase{"loop", 0, true}),
                         [](const ::testing::TestParamInfo<TExecutorCase> &info) {
                             // Builds names such as db2_max0_tx or oracle_max4_auto.
                             return std::string(info.param.mode) + "_max" + std::to_string(info.param.maxArray)
                                 + (info.param.inTransaction ? "_tx" : "_auto");
                         });

} // namespace
