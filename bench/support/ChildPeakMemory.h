#pragma once

// Peak memory measured in a child process of the benchmark itself, so that
// each measurement starts from a fresh heap: the child reports its peak
// resident set on standard output, the parent starts it and reads that.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <sys/resource.h>

namespace benchsupport {

inline const char *PeakLabel()
{
    return "peak_rss_kib";
}

// In the child, after its work: prints the peak for the parent.
inline void ReportPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s %ld\n", PeakLabel(), usage.ru_maxrss);
}

// Runs this program with the arguments; the child's peak in KiB, or -1 with
// error set when it failed or printed none. The child's errors go to ours.
inline qint64 ChildPeakMemory(const QStringList &arguments, QString &error)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        error = QStringLiteral("the child %1 failed").arg(arguments.join(QLatin1Char(' ')));
        return -1;
    }
    static const QRegularExpression line(QStringLiteral("%1 (\\d+)").arg(QLatin1String(PeakLabel())));
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(child.readAllStandardOutput()));
    if (!match.hasMatch()) {
        error = QStringLiteral("the child %1 printed no peak").arg(arguments.join(QLatin1Char(' ')));
        return -1;
    }
    return match.captured(1).toLongLong();
}

} // namespace benchsupport
