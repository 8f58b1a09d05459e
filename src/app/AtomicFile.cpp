#include "app/AtomicFile.h"

#include <QSaveFile>

namespace AtomicFile {

QString Replace(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    // commit() does not notice a failed flush of the write buffer (a full disk,
    // a file size limit), so the buffer is flushed and checked first.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return QString();
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
}

} // namespace AtomicFile
