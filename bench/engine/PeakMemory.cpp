/*
 * runChild is the work of a separate process: in a fresh temporary folder it builds the source and
 * a SQLite target, then converts through the engine with 50 rows per fetch. Only when the result
 * checks out does it report the peak memory. measure starts that child with the child option and
 * the row count, and passes on its peak or the failure. The folder and its files go away when the
 * QTemporaryDir leaves scope.
 */
#include "PeakMemory.h"

#include "BenchTarget.h"
#include "EngineCopy.h"
#include "SourceTable.h"
#include "../support/ChildPeakMemory.h"

#include "db/access/DbConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString folderTemplate()
{
    // A writable memory file system is preferred so that commits do not wait on the disk.
    // Otherwise the system temporary folder is used.
    const QString memory = QStringLiteral("/dev/shm");
    const QString folder = QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
    return folder + QStringLiteral("/lb-bench-memory-XXXXXX");
}

} // namespace

int TPeakMemory::runChild(qint64 rowCount)
{
    QTemporaryDir dir(folderTemplate());
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        // Exit codes: 2 for no folder, 1 for a failed or wrong conversion, 0 once the peak has
        // been reported.
        return 2;
    }
    try {
        TDbConnection source;
        source.setProviderName(QStringLiteral("SQLite"));
        source.setDatabase(dir.filePath(QStringLiteral("source.db")));
        source.open();
        TSourceTable::create(source, rowCount);
        const auto target = TBenchTarget::openSqlite(dir.filePath(QStringLiteral("target.db")));
        target->recreateTable();
        TEngineCopy engine(source, *target, 50, QString());
        engine.run();
        // Expects every row written and no row failed.
        const QString problem = engine.problem(rowCount);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
        // The peak of the conversion, before the target lets go of its
        // table: SQLite's drop of a table of millions of rows takes memory
        // by the table's size, which is the benchmark's cleanup.
        benchsupport::ReportPeakMemory();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

qint64 TPeakMemory::measure(qint64 rowCount, QString &error)
{
    return benchsupport::ChildPeakMemory({QString::fromLatin1(ChildOption), QString::number(rowCount)}, error);
}
