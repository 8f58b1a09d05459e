// Copies one table of generated rows through the transfer engine (session
// executor, reader, row loop, writer) and, as the reference, through the
// access layer alone on the same data and target, and prints rows/s and
// the ratio between them.
//
//   bench_engine [ROWS [ROUNDS]]   (default 1,000,000 rows, 1 round)
//
// With several rounds the reference and the engine take turns on each
// target and the ratios use the best time of each.
//
// The source is a SQLite file in a temporary folder. Targets: a second
// SQLite file, and PostgreSQL through ODBC when the variables of
// tests/support/with-servers.sh are set:
//   tests/support/with-servers.sh build/bench/bench_engine [ROWS]

#include "BenchTarget.h"
#include "EngineCopy.h"
#include "EngineReport.h"
#include "LayerCopy.h"
#include "SourceRead.h"
#include "SourceTable.h"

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

    bool runEngine(const QString &key, TBenchTarget &target, const QString &logFile)
    {
        target.recreateTable();
        TEngineCopy engine(m_source, target, m_fetchRows, logFile);
        return m_report.measure(key, QStringLiteral("engine: session executor, one item"), [&] { engine.run(); },
                                [&] {
                                    const QString problem = engine.problem(m_rowCount);
                                    return problem.isEmpty() ? checkTargetRows(target) : problem;
                                });
    }

    void runTarget(const QString &prefix, TBenchTarget &target)
    {
        const QString referenceKey = prefix + QStringLiteral(".reference");
        const QString engineKey = prefix + QStringLiteral(".engine");
        const QString logFile = m_dir.filePath(prefix + QStringLiteral("-engine.log"));
        for (int round = 1; round <= m_rounds; ++round) {
            if (m_rounds > 1)
                m_report.note(QStringLiteral("round %1 of %2").arg(round).arg(m_rounds));
            if (runReference(referenceKey, target) && round == 1)
                noteNulls(QStringLiteral("reference"), target);
            if (runEngine(engineKey, target, logFile) && round == 1)
                noteNulls(QStringLiteral("engine"), target);
        }
        m_report.speedRatio(QStringLiteral("engine / reference"), engineKey, referenceKey);
        m_report.speedRatio(QStringLiteral("engine / engine reader alone"), engineKey, QStringLiteral("read.reader"));
    }

    void runSqliteTarget()
    {
        m_report.section(QStringLiteral("SQLite -> SQLite (native driver)"));
        const auto target = TBenchTarget::openSqlite(m_dir.filePath(QStringLiteral("target.db")));
        runTarget(QStringLiteral("sq"), *target);
    }

    void runPostgresTarget()
    {
        m_report.section(QStringLiteral("SQLite -> PostgreSQL (ODBC, %1)")
                             .arg(qEnvironmentVariable("LB_ODBC_PG_DRIVER", QStringLiteral("PostgreSQL Unicode"))));
        const auto target = TBenchTarget::openPostgres();
        m_report.note(QStringLiteral("schema %1").arg(target->schema()));
        runTarget(QStringLiteral("pg"), *target);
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
