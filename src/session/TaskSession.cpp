/*
 * Keeps the file side of a session. It remembers the file name, keeps a ".bak" copy before a save
 * overwrites the file, and maintains the kind's recent-files list. It decides "changed" by loading
 * the saved file into a fresh session of the same kind and comparing it with this one.
 */
#include "session/TaskSession.h"

#include "app/Log.h"
#include "app/Logger.h"

#include <QFile>

namespace {

const QString RecentFilesRoot = QStringLiteral("Software\\Tarnwell\\Lumenbridge\\");

// The list is a convenience: a store that cannot be written must not stop
// a save or a load.
void AddToRecentFiles(TRecentFiles &recentFiles, const QString &fileName)
{
    try {
        recentFiles.Add(fileName);
    } catch (const std::exception &error) {
        TLog::GetLogger()->Error(QStringLiteral("Cannot update the recent session files: ")
                                 + QString::fromUtf8(error.what()));
    }
}

} // namespace

void TTaskSession::ApplyFileSetting(const TSessionFileSetting &setting)
{
    m_fileFilter = setting.FileFilter;
    m_defaultExt = setting.DefaultExt;
    m_sectionName = setting.SectionName;
    // An empty key stays empty rather than becoming the bare fixed root.
    m_recentFiles.SetRegistryKey(setting.RegistryKey.isEmpty() ? QString() : RecentFilesRoot + setting.RegistryKey);
}

void TTaskSession::SaveToFile(const QString &fileName)
{
    m_fileName = fileName;
    if (QFile::exists(fileName)) {
        const QString backup = fileName + QStringLiteral(".bak");
        // QFile::copy does not overwrite an existing file, so the old backup is removed first.
        QFile::remove(backup);
        if (!QFile::copy(fileName, backup))
            TLog::GetLogger()->Debug(QStringLiteral("Cannot keep a backup of the session file: ") + backup);
    }
    AddToRecentFiles(m_recentFiles, fileName);
}

void TTaskSession::LoadFromFile(const QString &fileName)
{
    m_fileName = fileName;
    AddToRecentFiles(m_recentFiles, fileName);
}

bool TTaskSession::IsChanged() const
{
    if (m_fileName.isEmpty())
        return true;
    // Every call rereads the file, so its cost grows with the session's size.
    std::unique_ptr<TTaskSession> saved = NewSameKind();
    saved->LoadFromFile(m_fileName);
    return !Equals(*saved);
}

QString TTaskSession::Caption() const
{
    return m_fileName.isEmpty() ? Describe() : m_fileName;
}
