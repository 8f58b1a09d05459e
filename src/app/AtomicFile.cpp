#include "app/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace AtomicFile {

QString Replace(const QString &fileName, const QByteArray &bytes, std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(fileName);
    // commit() does not notice a failed flush of the write buffer (a full disk,
    // a file size limit), so the buffer is flushed and checked first.
    const bool replaced = file.open(QIODevice::WriteOnly) && (!permissions || file.setPermissions(*permissions))
                          && file.write(bytes) == bytes.size() && file.flush() && file.commit();
    if (replaced)
        return QString();
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
}

QString ReplaceKeepingPrivate(const QString &fileName, const QByteArray &bytes)
{
    if (QFileInfo::exists(fileName))
        return Replace(fileName, bytes);
    return Replace(fileName, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace AtomicFile
