#include "db/ssh/SSHKeyStorage.h"

#include "app/AppException.h"
#include "app/FileUtil.h"

#include <QDir>

QString TSSHKeyStorage::FileName() const
{
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = FileUtil::UserDataFolder(QStringLiteral("Lumenbridge"));
    else if (!QDir().mkpath(folder))
        throw AppException(QStringLiteral("Cannot create \"%1\"").arg(folder));
    return QDir(folder).filePath(QStringLiteral("known_hosts"));
}
