#include "PeakMemory.h"

#include "BenchTarget.h"
#include "EngineCopy.h"
#include "SourceTable.h"

#include "db/access/DbConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

const char *PeakLabel = "peak_rss_kib";

QString folderTemplate()
{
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
        const QString problem = engine.problem(rowCount);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s %ld\n", PeakLabel, usage.ru_maxrss);
    return 0;
}

qint64 TPeakMemory::measure(qint64 rowCount, QString &error)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(ChildOption), QString::number(rowCount)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        error = QStringLiteral("the child for %1 rows failed: %2").arg(rowCount).arg(QString::fromLocal8Bit(child.readAllStandardError()).trimmed());
        return -1;
    }
    static const QRegularExpression line(QStringLiteral("%1 (\\d+)").arg(QLatin1String(PeakLabel)));
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(child.readAllStandardOutput()));
    if (!match.hasMatch()) {
        error = QStringLiteral("the child for %1 rows printed no peak").arg(rowCount);
        return -1;
    }
    return match.captured(1).toLongLong();
}
