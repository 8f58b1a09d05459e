// Moves rows of (integer, varchar(40), numeric(12,2), timestamp, nullable
// text) through the access layer and through hand-written loops on the same
// paths, and prints rows/s and the ratios between them.
//
//   bench_db_access [ROWS]          (default 1,000,000)
//   LB_BENCH_PG_OPTIONS="BatchSize=1000;..." adds psqlODBC keywords
//
// SQLite runs in a temporary folder. PostgreSQL and the ODBC drivers come
// from the variables of tests/support/with-servers.sh; run it as
//   tests/support/with-servers.sh build/bench/bench_db_access [ROWS]
// Without them only the native SQLite figures are printed.

#include "BenchReport.h"
#include "BenchRow.h"
#include "BenchTables.h"
#include "LayerBench.h"
#include "LibpqCopyBench.h"
#include "RawOdbcBench.h"
#include "RawSqliteBench.h"

#include "db/access/BuiltinDrivers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Rows per array insert and the larger fetch size. The ratio keys ("...read.1000") and the labels
// "arrays of 1000" spell the number out, so changing it alone makes those names miss the measures.
constexpr int ArraySize = 1000;

// Where the PostgreSQL server is, taken from the LB_PG_* variables. It gives both the raw ODBC
// strings and the layer connection, so both paths reach the same database with the same extra
// keywords.
struct TPostgresServer
{
    QString host, user, password, database;
    int port = 0;
    QString driver;

    // An empty or unset LB_PG_HOST answers nothing and the caller skips PostgreSQL. The other
    // variables are taken as found: a missing port gives 0, and the driver falls back to
    // "PostgreSQL Unicode".
    static std::optional<TPostgresServer> fromEnvironment()
    {
        if (qEnvironmentVariableIsEmpty("LB_PG_HOST"))
            return std::nullopt;
        TPostgresServer server;
        server.host = qEnvironmentVariable("LB_PG_HOST");
        server.port = qEnvironmentVariableIntValue("LB_PG_PORT");
        server.user = qEnvironmentVariable("LB_PG_USER");
        server.password = qEnvironmentVariable("LB_PG_PASSWORD");
        server.database = qEnvironmentVariable("LB_PG_DATABASE");
        server.driver = qEnvironmentVariable("LB_ODBC_PG_DRIVER", QStringLiteral("PostgreSQL Unicode"));
        return server;
    }

    // The first arg pair fills %1 and %2, arg(port) then fills %3 as the lowest remaining marker,
    // and the last call fills %4 to %8. Without extra options the string ends in "Protocol=...;".
    QString odbcString(const QString &protocol) const
    {
        return QStringLiteral("DRIVER={%1};SERVER=%2;PORT=%3;DATABASE=%4;UID=%5;PWD=%6;Protocol=%7;%8")
            .arg(driver, host).arg(port).arg(database, user, password, protocol, extraOptions());
    }

    // LB_BENCH_PG_OPTIONS: further psqlODBC keywords for every connection,
    // raw and layer alike (e.g. "BatchSize=1000;UseDeclareFetch=1").
    static QString extraOptions() { return qEnvironmentVariable("LB_BENCH_PG_OPTIONS"); }

    // Each field is set on its own, as the layer takes them, and the PostgreSQL provider is named.
    std::unique_ptr<TDbConnection> layerConnection() const
    {
        auto connection = std::make_unique<TDbConnection>();
        connection->setProviderName(QStringLiteral("PostgreSQL"));
        connection->setServer(host);
        connection->setPort(port);
        connection->setDatabase(database);
        connection->setUsername(user);
        connection->setPassword(password);
        if (!extraOptions().isEmpty()) {
            // The layer takes keywords only in a full connection string.
            connection->setConnectString(QStringLiteral("DRIVER={%1};SERVER=%2;PORT=%3;DATABASE=%4;UID=%5;PWD=%6;%7")
                                             .arg(driver, host).arg(port).arg(database, user, password, extraOptions()));
        }
        return connection;
    }
};

// One run over a fixed set of rows. Each section measures inserts and reads of those same rows and
// checks the counts afterwards, so a fast path that loses rows is reported as a failure rather
// than as a good rate.
class TBenchRun
{
public:
    // Members start in declaration order, so all rows are generated before the report and the
    // folder exist, and before any timing starts.
    explicit TBenchRun(qint64 rowCount)
        : m_rows(TBenchRow::generateAll(rowCount)), m_report(rowCount), m_dir(benchFolderTemplate())
    {
    }

    // Answers 2 without a temporary folder, 1 when any check failed, and 0 otherwise. Native
    // SQLite always runs; PostgreSQL runs only with LB_PG_HOST set and SQLite through ODBC only
    // with LB_ODBC_SQLITE_DRIVER set.
    int run()
    {
        if (!m_dir.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            return 2;
        }
        m_report.note(QStringLiteral("SQLite files in %1").arg(m_dir.path()));
        section([&] { runNativeSqlite(); });
        if (const auto server = TPostgresServer::fromEnvironment())
            section([&] { runPostgres(*server); });
        else
            m_report.note(QStringLiteral("LB_PG_HOST not set: PostgreSQL skipped (run under tests/support/with-servers.sh)"));
        if (!qEnvironmentVariableIsEmpty("LB_ODBC_SQLITE_DRIVER"))
            section([&] { runSqliteOdbc(qEnvironmentVariable("LB_ODBC_SQLITE_DRIVER")); });
        return m_report.hasFailures() ? 1 : 0;
    }

private:
    // SQLite files go to a memory file system where there is one: a commit
    // every 1000 rows would otherwise measure the disk's flush time, which is
    // the same for the layer and the raw loops and hides their difference.
    static QString benchFolderTemplate()
    {
        const QString memory = QStringLiteral("/dev/shm");
        // Without a writable /dev/shm the folder goes to the system temporary path.
        const QString folder = QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
        return folder + QStringLiteral("/lb-bench-XXXXXX");
    }

    // A section that cannot even connect is reported; the others still run.
    void section(const std::function<void()> &body)
    {
        // Only std::exception is caught. Anything else ends the program.
        try {
            body();
        } catch (const std::exception &error) {
            m_report.check(false, QStringLiteral("section stopped: ") + QString::fromUtf8(error.what()));
        }
    }

    qint64 expectedRows() const { return static_cast<qint64>(m_rows.size()); }
    // Expected NULL notes are a quarter of the rows rounded up: 10 rows give (10 + 3) / 4 = 3.
    qint64 expectedNulls() const { return (expectedRows() + 3) / 4; }

    void checkRead(const QString &what, const TReadChecksum &sum)
    {
        // Both the row count and the NULL count must match, so a read that skips or doubles rows
        // fails even when the other number happens to agree.
        m_report.check(sum.rows == expectedRows() && sum.nulls == expectedNulls(),
                       QStringLiteral("%1 read %2 rows and %3 NULLs, expected %4 and %5")
                           .arg(what).arg(sum.rows).arg(sum.nulls).arg(expectedRows()).arg(expectedNulls()));
    }

    void checkCount(const QString &what, qint64 count)
    {
        m_report.check(count == expectedRows(),
                       QStringLiteral("%1 left %2 rows, expected %3").arg(what).arg(count).arg(expectedRows()));
    }

    // The raw loop and the layer use the same file. The layer recreates the table, so it never
    // counts the raw loop's rows.
    void runNativeSqlite()
    {
        m_report.section(QStringLiteral("SQLite, native (sqlite3 %1 rows)").arg(expectedRows()));
        const QString file = m_dir.filePath(QStringLiteral("bench.db"));
        TRawSqliteBench raw(file);
        raw.recreateTable();
        m_report.measure("sq.raw.ins", "raw sqlite3 insert loop", [&] { raw.insert(m_rows); });
        checkCount("raw sqlite3 insert", raw.countRows());
        TReadChecksum sum;
        m_report.measure("sq.raw.read", "raw sqlite3 read loop", [&] { sum = raw.read(); });
        checkRead("raw sqlite3", sum);

        auto connection = std::make_unique<TDbConnection>();
        connection->setProviderName(QStringLiteral("SQLite"));
        connection->setDatabase(file);
        // TLayerBench takes the connection; it is built from a temporary, which is why runLayer
        // takes an rvalue.
        runLayer(QStringLiteral("sq"), TLayerBench(std::move(connection)), TBenchTables::SQLite);

        m_report.ratio("layer row-by-row insert / raw loop", "sq.layer.ins.row", "sq.raw.ins");
        m_report.ratio("layer array insert / raw loop", "sq.layer.ins.array", "sq.raw.ins");
        m_report.ratio("layer read, fetch 1 / raw loop", "sq.layer.read.1", "sq.raw.read");
        m_report.ratio("layer read, fetch 1000 / raw loop", "sq.layer.read.1000", "sq.raw.read");
    }

    // The table is recreated before each insert so that each count check sees only that insert's
    // rows. Both reads then run over the table the array insert left.
    void runLayer(const QString &prefix, TLayerBench &&layer, TBenchTables::TDialect dialect)
    {
        layer.recreateTable(dialect);
        m_report.measure(prefix + ".layer.ins.row", "layer insert, row by row", [&] { layer.insertRowByRow(m_rows); });
        checkCount("layer row-by-row insert", layer.countRows());
        layer.recreateTable(dialect);
        m_report.measure(prefix + ".layer.ins.array", "layer insert, arrays of 1000",
                         [&] { layer.insertArrays(m_rows, ArraySize); });
        checkCount("layer array insert", layer.countRows());
        // The keys end in ".1" and ".1000", which are the names the ratio calls look up.
        for (const int fetchSize : {1, ArraySize}) {
            TReadChecksum sum;
            m_report.measure(prefix + ".layer.read." + QString::number(fetchSize),
                             QStringLiteral("layer read, fetch size %1").arg(fetchSize),
                             [&] { sum = layer.read(fetchSize); });
            checkRead(QStringLiteral("layer fetch %1").arg(fetchSize), sum);
        }
    }

    // Follows the same steps as runLayer, with array sizes in place of fetch sizes. Both callers
    // pass an empty label.
    void runRawOdbc(const QString &prefix, TRawOdbcBench &raw, TBenchTables::TDialect dialect, const QString &label)
    {
        raw.recreateTable(dialect);
        m_report.measure(prefix + ".raw.ins.row", "raw ODBC insert, row by row" + label,
                         [&] { raw.insert(m_rows, 1); });
        checkCount("raw ODBC row-by-row insert", raw.countRows());
        raw.recreateTable(dialect);
        m_report.measure(prefix + ".raw.ins.array", "raw ODBC insert, arrays of 1000" + label,
                         [&] { raw.insert(m_rows, ArraySize); });
        checkCount("raw ODBC array insert", raw.countRows());
        for (const int arraySize : {1, ArraySize}) {
            TReadChecksum sum;
            m_report.measure(prefix + ".raw.read." + QString::number(arraySize),
                             QStringLiteral("raw ODBC read, row array of %1").arg(arraySize),
                             [&] { sum = raw.read(static_cast<std::size_t>(arraySize)); });
            checkRead(QStringLiteral("raw ODBC array %1").arg(arraySize), sum);
        }
    }

    // The raw ODBC runs come first, then the protocol comparison, the layer and libpq COPY, all on
    // one table name. Each block closes its connection before the next begins.
    void runPostgres(const TPostgresServer &server)
    {
        m_report.section(QStringLiteral("PostgreSQL through ODBC (%1, %2 rows)").arg(server.driver).arg(expectedRows()));
        {
            // Protocol 7.4-2 is the setting the main raw figures are measured with.
            TRawOdbcBench raw(server.odbcString(QStringLiteral("7.4-2")));
            runRawOdbc(QStringLiteral("pg"), raw, TBenchTables::PostgreSQL, QString());
        }
        {
            // What the driver's statement-level rollback costs per execute.
            TRawOdbcBench nop(server.odbcString(QStringLiteral("7.4-0")));
            nop.recreateTable(TBenchTables::PostgreSQL);
            m_report.measure("pg.raw.ins.row.nop", "raw ODBC insert, row by row, Protocol=7.4-0",
                             [&] { nop.insert(m_rows, 1); });
            checkCount("raw ODBC row-by-row insert without rollback level", nop.countRows());
        }
        runLayer(QStringLiteral("pg"), TLayerBench(server.layerConnection()), TBenchTables::PostgreSQL);
        {
            TLibpqCopyBench copy(server.host, server.port, server.user, server.password, server.database);
            // truncate empties what the layer runs left, so the COPY count covers only the copied
            // rows.
            copy.truncate();
            m_report.measure("pg.copy", "libpq COPY FROM STDIN", [&] { copy.copy(m_rows); });
            // The rows COPY wrote are counted through a separate ODBC connection.
            TRawOdbcBench counter(server.odbcString(QStringLiteral("7.4-2")));
            checkCount("COPY", counter.countRows());
        }
        // Each ratio names two measure keys made above. A misspelt key does not match any measure.
        m_report.ratio("layer row-by-row insert / raw ODBC", "pg.layer.ins.row", "pg.raw.ins.row");
        m_report.ratio("layer array insert / raw ODBC arrays", "pg.layer.ins.array", "pg.raw.ins.array");
        m_report.ratio("layer: row-by-row / arrays (speed-up)", "pg.layer.ins.row", "pg.layer.ins.array");
        m_report.ratio("raw: row-by-row / arrays (speed-up)", "pg.raw.ins.row", "pg.raw.ins.array");
        m_report.ratio("Protocol 7.4-2 / 7.4-0, row by row", "pg.raw.ins.row", "pg.raw.ins.row.nop");
        m_report.ratio("layer array insert / COPY", "pg.layer.ins.array", "pg.copy");
        m_report.ratio("layer read, fetch 1 / raw ODBC 1", "pg.layer.read.1", "pg.raw.read.1");
        m_report.ratio("layer read, fetch 1000 / raw ODBC 1000", "pg.layer.read.1000", "pg.raw.read.1000");
        m_report.ratio("layer: fetch 1 / fetch 1000 (speed-up)", "pg.layer.read.1", "pg.layer.read.1000");
    }

    void runSqliteOdbc(const QString &driver)
    {
        m_report.section(QStringLiteral("SQLite through ODBC (%1, %2 rows)").arg(driver).arg(expectedRows()));
        // The separate file keeps this section away from the native section's bench.db.
        const QString file = m_dir.filePath(QStringLiteral("bench-odbc.db"));
        const QString connectString = QStringLiteral("DRIVER={%1};Database=%2").arg(driver, file);
        {
            TRawOdbcBench raw(connectString);
            runRawOdbc(QStringLiteral("so"), raw, TBenchTables::SQLite, QString());
        }
        // The layer gets the raw loop's connect string through its ODBC provider, so both reach
        // the same driver and file.
        auto connection = std::make_unique<TDbConnection>();
        connection->setProviderName(QStringLiteral("ODBC"));
        connection->setConnectString(connectString);
        runLayer(QStringLiteral("so"), TLayerBench(std::move(connection)), TBenchTables::SQLite);
        m_report.ratio("layer row-by-row insert / raw ODBC", "so.layer.ins.row", "so.raw.ins.row");
        m_report.ratio("layer array insert / raw ODBC arrays", "so.layer.ins.array", "so.raw.ins.array");
        m_report.ratio("layer read, fetch 1 / raw ODBC 1", "so.layer.read.1", "so.raw.read.1");
        m_report.ratio("layer read, fetch 1000 / raw ODBC 1000", "so.layer.read.1000", "so.raw.read.1000");
    }

    // All sections read these rows and never change them.
    std::vector<TBenchRow> m_rows;
    TBenchReport m_report;
    // QTemporaryDir removes the folder and its SQLite files when the run ends.
    QTemporaryDir m_dir;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qint64 rowCount = 1000000;
    if (argc > 1) {
        bool ok = false;
        // toLongLong refuses text that is not a whole number, so ok is false and the usage line is
        // printed.
        rowCount = QString::fromLocal8Bit(argv[1]).toLongLong(&ok);
        // Zero or negative counts are refused with exit code 2, the same code as a missing
        // temporary folder.
        if (!ok || rowCount < 1) {
            std::fprintf(stderr, "usage: %s [ROWS]   (ROWS: a positive number, default 1000000)\n", argv[0]);
            return 2;
        }
    }
    // The drivers are registered before the first connection is created in TBenchRun.
    RegisterBuiltinDrivers();
    std::printf("Generating %lld rows...\n", static_cast<long long>(rowCount));
    // Generating the rows happens here, outside every measure.
    TBenchRun run(rowCount);
    return run.run();
}
