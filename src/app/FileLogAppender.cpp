/*
 * Writes time-stamped log lines to a file through AppendLogLine, which TFileLogAppender calls for
 * each message when it has a file name.
 */
#include "app/FileLogAppender.h"

#include "app/AppException.h"

#include <QDateTime>
#include <QFile>
#include <QStringConverter>
#include <mutex>

namespace {

std::mutex &LogFileLock()
{
    static std::mutex lock;
    return lock;
}

QByteArray EncodedLine(const QString &text)
{
    const QString line = QStringLiteral("[")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"))
                         + QStringLiteral("] ") + text + QStringLiteral("\r\n");
    // QStringConverter::System is the locale's encoding, so the file's bytes follow the machine's
    // settings.
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(line);
}

} // namespace

void AppendLogLine(const QString &fileName, const QString &text)
{
    if (fileName.isEmpty())
        throw AppException(QStringLiteral("Cannot open log file \"\". No file name specified"));
    const QByteArray line = EncodedLine(text);
    // The line and its time stamp are built before the lock is taken, so lines from concurrent
    // writers can land in the file out of time order.
    std::lock_guard<std::mutex> guard(LogFileLock());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw AppException(QStringLiteral("Cannot open log file \"%1\". %2").arg(fileName, file.errorString()));
    // A short write counts as a failure, just like a failed flush.
    const bool written = file.write(line) == line.size() && file.flush();
    if (!written)
        throw AppException(QStringLiteral("Cannot write log file \"%1\". %2").arg(fileName, file.errorString()));
}

TFileLogAppender::TFileLogAppender(const QString &fileName) : m_fileName(fileName) {}

void TFileLogAppender::Append(const QString &text)
{
    if (!m_fileName.isEmpty())
        AppendLogLine(m_fileName, text);
}
