/*
 * Finds the known-hosts file and checks it line by line. Each line that is neither empty nor a
 * comment must be a key entry whose base64 key decodes and whose encoding names the same algorithm
 * as the type field. The first line that fails raises an error naming the file and the line.
 */
#include "db/ssh/SSHKeyStorage.h"

#include "app/AppException.h"
#include "app/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

// The algorithm name at the head of a public key encoding; empty when the
// encoding is too short to hold one.
QByteArray BlobKeyType(const QByteArray &blob)
{
    if (blob.size() < 4)
        return {};
    // The type is a big-endian 32-bit length followed by that many bytes. For example, 00 00 00 07
    // followed by seven bytes yields those seven bytes. A length longer than the remaining bytes
    // yields empty.
    const quint32 length = qFromBigEndian<quint32>(blob.constData());
    if (length > quint32(blob.size() - 4))
        return {};
    return blob.mid(4, length);
}

} // namespace

QString TSSHKeyStorage::FileName() const
{
    QString folder = m_folder;
    // Only a folder that was set is created here, with mkpath; if that fails, AppException is
    // raised.
    if (folder.isEmpty())
        folder = FileUtil::UserDataFolder(QStringLiteral("Lumenbridge"));
    else if (!QDir().mkpath(folder))
        throw AppException(QStringLiteral("Cannot create \"%1\"").arg(folder));
    return QDir(folder).filePath(QStringLiteral("known_hosts"));
}

void TSSHKeyStorage::CheckIntact() const
{
    const QString fileName = FileName();
    QFile file(fileName);
    // A missing file counts as intact because there is nothing to misread.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(QStringLiteral("Can not read the file of known SSH server keys \"%1\": %2")
                               .arg(fileName, file.errorString()));
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#') || IsKeyEntry(line))
            continue;
        throw AppException(QStringLiteral("The file of known SSH server keys \"%1\" is damaged at line "
                                          "%2. Repair or remove that line, then connect again.")
                               .arg(fileName)
                               .arg(lineNumber));
    }
}

// [marker] hosts key-type base64-key [comment], the key's own encoding
// naming the same type.
bool TSSHKeyStorage::IsKeyEntry(const QByteArray &line)
{
    QList<QByteArray> fields = line.simplified().split(' ');
    // A leading field that starts with '@' is a marker and is dropped, so hosts, type and key sit
    // at indexes 0, 1 and 2.
    if (!fields.isEmpty() && fields.front().startsWith('@'))
        fields.removeFirst();
    if (fields.size() < 3)
        return false;
    const QByteArray::FromBase64Result key =
        QByteArray::fromBase64Encoding(fields[2], QByteArray::AbortOnBase64DecodingErrors);
    return key && BlobKeyType(*key) == fields[1];
}
