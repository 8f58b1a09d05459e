// Copies one table of generated rows (integer, varchar, numeric, timestamp,
// a date held as text, a nullable long text) through the transfer engine
// (session executor, reader, row loop, writer) and prints rows/s and the
// ratios between the ways of writing, measured in the same run:
//  - SQLite into SQLite: the engine in batches against a raw sqlite3 loop
//    of one prepared insert over the same rows (aim: 0.5x or better), and
//    against the engine writing one statement per row;
//  - into PostgreSQL: the kind's writer (COPY) and the generic one in
//    parameter-array batches against the engine writing one statement per
//    row (aim for COPY: 10x), and the same with 1% bad rows spread evenly
//    (aim: 5x); the reader over the loaded table at several fetch
//    sizes ("ReadBuffer");
//  - on both targets, the dry run (every value checked, nothing written)
//    against the engine reading and converting the same rows alone, with a
//    writer that binds every value and sends nothing (aim: 0.8x or
//    better), with and without 1% bad rows, and against the load;
//  - the peak memory of a whole conversion of ROWS and of 5 x ROWS rows,
//    each in a child process (aim: within 10%).
//
//   bench_engine [ROWS [ROUNDS]]   (default 1,000,000 rows, 1 round)
//
// A program run by hand, never by the test suite: 1,000,000 rows take some
// minutes. With several rounds the ways take turns on each target and the
// ratios use the best time of each.
//
// The source is a SQLite file in a temporary folder. Targets: a second
// SQLite file, and PostgreSQL through ODBC when the variables of
// tests/support/with-servers.sh are set:
//   tests/support/with-servers.sh build/bench/bench_engine [ROWS]

#include "BenchTarget.h"
#include "EngineCopy.h"
#include "EngineReport.h"
#include "LayerCopy.h"
#include "PeakMemory.h"
#include "RawSqliteCopy.h"
#include "SourceRead.h"
#include "SourceTable.h"

#include "../support/BindOnlyWriter.h"

#include "app/DBReadSettings.h"
#include "db/access/BuiltinDrivers.h"
#include "engine/EngineClassInit.h"
#include "engine/support/EngineTestKinds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

class TBenchRun
{
public:
    TBenchRun(qint64 rowCount, int rounds)
        : m_rowCount(rowCount), m_rounds(rounds), m_fetchRows(TDBReadSettings::ReaderFetchSize()), m_report(rowCount),
          m_dir(benchFolderTemplate())
    {
    }

    int run()
    {
        if (!m_dir.isValid()) {
            std::fprintf(stderr, "no temporary folder\n");
            return 2;
        }
        m_report.note(QStringLiteral("files in %1; reader fetch size %2").arg(m_dir.path()).arg(m_fetchRows));
        if (!section([&] { createSource(); }))
            return 1;
        section([&] { runSourceReads(); });
        section([&] { runSqliteTarget(); });
        if (!qEnvironmentVariableIsEmpty("LB_PG_HOST"))
            section([&] { runPostgresTarget(); });
        else
            m_report.note(QStringLiteral("LB_PG_HOST not set: PostgreSQL skipped "
                                         "(run under tests/support/with-servers.sh)"));
        section([&] { runPeakMemory(); });
        return m_report.hasFailures() ? 1 : 0;
    }

private:
    // SQLite files go to a memory file system where there is one, so that a
    // commit every 1000 rows does not measure the disk's flush time.
    static QString benchFolderTemplate()
    {
        const QString memory = QStringLiteral("/dev/shm");
        const QString folder = QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
        return folder + QStringLiteral("/lb-bench-engine-XXXXXX");
    }

    // A section that cannot even start is reported; the others still run.
    bool section(const std::function<void()> &body)
    {
        try {
            body();
            return true;
        } catch (const std::exception &error) {
            m_report.fail(QStringLiteral("section stopped: ") + QString::fromUtf8(error.what()));
            return false;
        }
    }

    void createSource()
    {
        m_report.section(QStringLiteral("Source: SQLite table of %1 rows").arg(m_rowCount));
        m_source.setProviderName(QStringLiteral("SQLite"));
        m_source.setDatabase(m_dir.filePath(QStringLiteral("source.db")));
        m_source.open();
        const auto start = std::chrono::steady_clock::now();
        TSourceTable::create(m_source, m_rowCount);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        m_report.note(QStringLiteral("filled in %1 s").arg(elapsed.count(), 0, 'f', 2));
    }

    QString checkRowsRead(const TSourceRead::TResult &result) const
    {
        if (result.rows == m_rowCount)
            return QString();
        return QStringLiteral("read %1 rows, expected %2").arg(result.rows).arg(m_rowCount);
    }

    void runSourceReads()
    {
        TSourceRead::TResult result;
        m_report.measure(QStringLiteral("read.reader"), QStringLiteral("read only, engine reader (texts)"),
                         [&] { result = TSourceRead::throughReader(m_source, m_fetchRows); },
                         [&] { return checkRowsRead(result); });
        m_report.measure(QStringLiteral("read.query"), QStringLiteral("read only, TDbQuery (typed)"),
                         [&] { result = TSourceRead::throughQuery(m_source, m_fetchRows); },
                         [&] { return checkRowsRead(result); });
    }

    QString checkTargetRows(TBenchTarget &target) const
    {
        const qint64 count = target.countRows();
        if (count == m_rowCount)
            return QString();
        return QStringLiteral("the target holds %1 rows, expected %2").arg(count).arg(m_rowCount);
    }

    // Not a failure: how NULLs travel is the engine's rule, shown beside the count.
    void noteNulls(const QString &path, TBenchTarget &target) const
    {
        const qint64 expected = (m_rowCount + TSourceTable::NullNoteEvery - 1) / TSourceTable::NullNoteEvery;
        m_report.note(QStringLiteral("%1: %2 NULL notes in the target, %3 in the source")
                          .arg(path).arg(target.countNullNotes()).arg(expected));
    }

    bool runReference(const QString &key, TBenchTarget &target)
    {
        target.recreateTable();
        return m_report.measure(key, QStringLiteral("reference: layer insert, row by row"),
                                [&] { TLayerCopy::run(m_source, target, m_fetchRows); },
                                [&] { return checkTargetRows(target); });
    }

    // The source with 1% bad rows spread evenly: every 200th row has an
    // amount that is no number (the converter rejects it), every 200th row
    // from the 100th a name too long for varchar(40) (the target rejects it
    // where lengths are enforced).
    static QString badRowsSql()
    {
        return QStringLiteral("select id, case when id % 200 = 100 then name || '-------------------------------------------' "
                              "else name end as name, case when id % 200 = 0 then 'abc' else amount end as amount, "
                              "created, day_text, note from src");
    }

    qint64 badRowCount(bool lengthsEnforced) const
    {
        return m_rowCount / 200 + (lengthsEnforced ? (m_rowCount + 100) / 200 : 0);
    }

    struct TEngineWay
    {
        QString key;
        QString label;
        bool arrayWrite = true;
        bool badRows = false;
        bool kindWriter = false;
        // Neither sends a row: the target stays empty.
        bool dryRun = false;
        bool bindOnly = false;
    };

    bool runEngine(const TEngineWay &way, TBenchTarget &target, const QString &logFile, qint64 expectedErrors)
    {
        target.recreateTable();
        TEngineCopy engine(m_source, target, m_fetchRows, logFile);
        engine.setArrayWrite(way.arrayWrite);
        engine.setKindWriter(way.kindWriter);
        engine.setDryRun(way.dryRun);
        benchsupport::TBindOnlyWriter bindOnly;
        if (way.bindOnly)
            engine.setWriter(&bindOnly);
        if (way.badRows)
            engine.setSourceSql(badRowsSql());
        const qint64 expectedRows = m_rowCount - expectedErrors;
        const qint64 expectedTargetRows = way.dryRun || way.bindOnly ? 0 : expectedRows;
        return m_report.measure(way.key, way.label, [&] { engine.run(); }, [&] {
            const QString problem = engine.problem(expectedRows, expectedErrors);
            if (!problem.isEmpty())
                return problem;
            const qint64 count = target.countRows();
            return count == expectedTargetRows
                ? QString()
                : QStringLiteral("the target holds %1 rows, expected %2").arg(count).arg(expectedTargetRows);
        });
    }

    // Reading and converting alone, the dry run's reference: the engine
    // with a writer that binds every value by the writer's rules and sends
    // nothing.
    TEngineWay convertAloneWay(const QString &prefix, bool badRows = false) const
    {
        TEngineWay way{prefix + QStringLiteral(".convert") + (badRows ? QStringLiteral(".bad") : QString()),
                       QStringLiteral("engine, read + convert alone (nothing sent)")
                           + (badRows ? QStringLiteral(", 1% bad rows") : QString())};
        way.badRows = badRows;
        way.bindOnly = true;
        return way;
    }

    TEngineWay dryRunWay(const QString &prefix, bool badRows = false) const
    {
        TEngineWay way{prefix + QStringLiteral(".dryrun") + (badRows ? QStringLiteral(".bad") : QString()),
                       QStringLiteral("engine, dry run") + (badRows ? QStringLiteral(", 1% bad rows") : QString())};
        way.badRows = badRows;
        way.dryRun = true;
        return way;
    }

    // The dry run's figures against reading and converting the same rows
    // alone (aim: 0.8x or better) and against the load.
    void dryRunRatios(const TEngineWay &dryRun, const TEngineWay &dryRunBad, const TEngineWay &convertAlone,
                      const TEngineWay &convertAloneBad, const TEngineWay &load) const
    {
        m_report.speedRatio(QStringLiteral("dry run / read + convert alone (aim >= 0.8x)"), dryRun.key, convertAlone.key);
        m_report.speedRatio(QStringLiteral("1% bad rows: dry run / read + convert alone (aim >= 0.8x)"), dryRunBad.key,
                            convertAloneBad.key);
        m_report.speedRatio(QStringLiteral("dry run / ") + load.label, dryRun.key, load.key);
    }

    TEngineWay way(const QString &prefix, bool arrayWrite, bool badRows = false) const
    {
        const QString suffix = (arrayWrite ? QStringLiteral(".batches") : QStringLiteral(".rows"))
            + (badRows ? QStringLiteral(".bad") : QString());
        const QString label = (arrayWrite ? QStringLiteral("engine, batches") : QStringLiteral("engine, one statement per row"))
            + (badRows ? QStringLiteral(", 1% bad rows") : QString());
        return TEngineWay{prefix + suffix, label, arrayWrite, badRows};
    }

    // The kind's own writer in batches: into PostgreSQL, COPY.
    TEngineWay kindWay(const QString &prefix, const QString &name, bool badRows = false) const
    {
        return TEngineWay{prefix + QStringLiteral(".kind") + (badRows ? QStringLiteral(".bad") : QString()),
                          QStringLiteral("engine, ") + name + (badRows ? QStringLiteral(", 1% bad rows") : QString()), true,
                          badRows, true};
    }

    void runRawSqlite(const QString &key, TBenchTarget &target)
    {
        target.recreateTable();
        qint64 rows = 0;
        const QString targetFile = m_dir.filePath(QStringLiteral("target.db"));
        m_report.measure(key, QStringLiteral("raw sqlite3 prepared-insert loop"),
                         [&] { rows = TRawSqliteCopy::run(m_source.database(), targetFile, TBenchTarget::table()); },
                         [&] { return rows == m_rowCount ? checkTargetRows(target) : QStringLiteral("copied %1 rows").arg(rows); });
    }

    void runSqliteTarget()
    {
        m_report.section(QStringLiteral("SQLite -> SQLite (native driver)"));
        const auto target = TBenchTarget::openSqlite(m_dir.filePath(QStringLiteral("target.db")));
        const QString logFile = m_dir.filePath(QStringLiteral("sq-engine.log"));
        const TEngineWay batches = way(QStringLiteral("sq"), true);
        const TEngineWay rows = way(QStringLiteral("sq"), false);
        const TEngineWay convertAlone = convertAloneWay(QStringLiteral("sq"));
        const TEngineWay convertAloneBad = convertAloneWay(QStringLiteral("sq"), true);
        const TEngineWay dryRun = dryRunWay(QStringLiteral("sq"));
        const TEngineWay dryRunBad = dryRunWay(QStringLiteral("sq"), true);
        for (int round = 1; round <= m_rounds; ++round) {
            roundNote(round);
            runRawSqlite(QStringLiteral("sq.raw"), *target);
            runReference(QStringLiteral("sq.reference"), *target);
            if (runEngine(batches, *target, logFile, 0) && round == 1)
                noteNulls(QStringLiteral("engine"), *target);
            runEngine(rows, *target, logFile, 0);
            runEngine(convertAlone, *target, logFile, 0);
            runEngine(dryRun, *target, logFile, 0);
            runEngine(convertAloneBad, *target, logFile, badRowCount(false));
            runEngine(dryRunBad, *target, logFile, badRowCount(false));
        }
        m_report.speedRatio(QStringLiteral("batches / raw sqlite3 loop (aim >= 0.5x)"), batches.key, QStringLiteral("sq.raw"));
        m_report.speedRatio(QStringLiteral("batches / one statement per row"), batches.key, rows.key);
        m_report.speedRatio(QStringLiteral("batches / layer insert row by row"), batches.key, QStringLiteral("sq.reference"));
        m_report.speedRatio(QStringLiteral("batches / engine reader alone"), batches.key, QStringLiteral("read.reader"));
        dryRunRatios(dryRun, dryRunBad, convertAlone, convertAloneBad, batches);
    }

    void runPostgresTarget()
    {
        m_report.section(QStringLiteral("SQLite -> PostgreSQL (ODBC, %1)")
                             .arg(qEnvironmentVariable("LB_ODBC_PG_DRIVER", QStringLiteral("PostgreSQL Unicode"))));
        const auto target = TBenchTarget::openPostgres();
        m_report.note(QStringLiteral("schema %1").arg(target->schema()));
        const QString logFile = m_dir.filePath(QStringLiteral("pg-engine.log"));
        const TEngineWay batches = way(QStringLiteral("pg"), true);
        const TEngineWay rows = way(QStringLiteral("pg"), false);
        const TEngineWay badBatches = way(QStringLiteral("pg"), true, true);
        const TEngineWay badRows = way(QStringLiteral("pg"), false, true);
        const TEngineWay copy = kindWay(QStringLiteral("pg"), QStringLiteral("COPY"));
        const TEngineWay badCopy = kindWay(QStringLiteral("pg"), QStringLiteral("COPY"), true);
        const TEngineWay convertAlone = convertAloneWay(QStringLiteral("pg"));
        const TEngineWay convertAloneBad = convertAloneWay(QStringLiteral("pg"), true);
        const TEngineWay dryRun = dryRunWay(QStringLiteral("pg"));
        const TEngineWay dryRunBad = dryRunWay(QStringLiteral("pg"), true);
        const qint64 bad = badRowCount(true);
        for (int round = 1; round <= m_rounds; ++round) {
            roundNote(round);
            runReference(QStringLiteral("pg.reference"), *target);
            if (runEngine(batches, *target, logFile, 0) && round == 1)
                noteNulls(QStringLiteral("engine"), *target);
            runEngine(copy, *target, logFile, 0);
            runEngine(rows, *target, logFile, 0);
            runEngine(badBatches, *target, logFile, bad);
            runEngine(badCopy, *target, logFile, bad);
            runEngine(badRows, *target, logFile, bad);
            runEngine(convertAlone, *target, logFile, 0);
            runEngine(dryRun, *target, logFile, 0);
            // The converter refuses the amounts that are no number; the
            // names too long reach no target.
            runEngine(convertAloneBad, *target, logFile, badRowCount(false));
            runEngine(dryRunBad, *target, logFile, bad);
        }
        m_report.speedRatio(QStringLiteral("COPY / one statement per row (aim >= 10x)"), copy.key, rows.key);
        m_report.speedRatio(QStringLiteral("1% bad rows: COPY / one statement per row (aim >= 5x)"), badCopy.key,
                            badRows.key);
        m_report.speedRatio(QStringLiteral("COPY / parameter-array batches"), copy.key, batches.key);
        m_report.speedRatio(QStringLiteral("batches / one statement per row"), batches.key, rows.key);
        m_report.speedRatio(QStringLiteral("1% bad rows: batches / one statement per row"), badBatches.key,
                            badRows.key);
        m_report.speedRatio(QStringLiteral("batches / layer insert row by row"), batches.key, QStringLiteral("pg.reference"));
        dryRunRatios(dryRun, dryRunBad, convertAlone, convertAloneBad, copy);
        runPostgresReads(*target);
    }

    // The reader over the loaded server table at several fetch sizes: the
    // "ReadBuffer" setting's effect on a source across the network.
    void runPostgresReads(TBenchTarget &target)
    {
        if (runEngine(way(QStringLiteral("pg.reload"), true), target, QString(), 0) == false)
            return;
        const QString sql = QStringLiteral("select * from ") + target.qualifiedTable();
        for (const int fetchRows : {50, 200, 1000, 5000}) {
            const QString key = QStringLiteral("pg.read.%1").arg(fetchRows);
            TSourceRead::TResult result;
            m_report.measure(key, QStringLiteral("read PostgreSQL, server-side cursor, fetch %1").arg(fetchRows),
                             [&] { result = TSourceRead::throughPostgresReader(target.connection(), fetchRows, sql); },
                             [&] { return checkRowsRead(result); });
            if (fetchRows != 50)
                m_report.speedRatio(QStringLiteral("fetch %1 / fetch 50").arg(fetchRows), key, QStringLiteral("pg.read.50"));
        }
    }

    void runPeakMemory()
    {
        const qint64 larger = m_rowCount * 5;
        m_report.section(QStringLiteral("Peak memory of a conversion into SQLite, %1 and %2 rows (child processes)")
                             .arg(m_rowCount).arg(larger));
        QString error;
        const qint64 small = TPeakMemory::measure(m_rowCount, error);
        const qint64 large = small < 0 ? -1 : TPeakMemory::measure(larger, error);
        if (small < 0 || large < 0) {
            m_report.fail(error);
            return;
        }
        m_report.note(QStringLiteral("%1 rows: %2 MiB peak").arg(m_rowCount).arg(small / 1024.0, 0, 'f', 1));
        m_report.note(QStringLiteral("%1 rows: %2 MiB peak").arg(larger).arg(large / 1024.0, 0, 'f', 1));
        m_report.note(QStringLiteral("ratio %1x (aim: within 10%)").arg(static_cast<double>(large) / small, 0, 'f', 3));
    }

    void roundNote(int round) const
    {
        if (m_rounds > 1)
            m_report.note(QStringLiteral("round %1 of %2").arg(round).arg(m_rounds));
    }

    qint64 m_rowCount;
    int m_rounds;
    int m_fetchRows;
    TEngineReport m_report;
    QTemporaryDir m_dir;
    TDbConnection m_source;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == TPeakMemory::ChildOption) {
        RegisterBuiltinDrivers();
        RegisterEngineClasses();
        RegisterEngineTestKinds();
        return TPeakMemory::runChild(QString::fromLocal8Bit(argv[2]).toLongLong());
    }
    qint64 rowCount = 1000000;
    int rounds = 1;
    bool ok = true;
    if (argc > 1)
        rowCount = QString::fromLocal8Bit(argv[1]).toLongLong(&ok);
    if (ok && argc > 2)
        rounds = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || argc > 3 || rowCount < 1 || rowCount > 2000000000 || rounds < 1) {
        std::fprintf(stderr, "usage: %s [ROWS [ROUNDS]]   (default 1000000 rows, 1 round)\n", argv[0]);
        return 2;
    }
    RegisterBuiltinDrivers();
    RegisterEngineClasses();
    RegisterEngineTestKinds();
    TBenchRun run(rowCount, rounds);
    return run.run();
}
