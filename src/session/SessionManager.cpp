/*
 * Saving goes through an injected dialog and an optional batch-file creator, neither of them
 * owned; the static helpers build session file names and check them.
 */
#include "session/SessionManager.h"

#include "app/FileUtil.h"
#include "session/SessionSaveDialog.h"
#include "session/TaskSession.h"

#include <QFile>
#include <QFileInfo>

bool TSessionManager::AskSave(const TTaskSession &session)
{
    // Nothing is asked without a dialog, for a blank session or for an unchanged one; all three
    // give false.
    if (!m_dialog || session.IsBlank() || !session.IsChanged())
        return false;
    return m_dialog->Confirm(QStringLiteral("Save changed session now?\r\n") + session.Caption());
}

bool TSessionManager::SaveWithDialog(TTaskSession &session)
{
    if (!m_dialog)
        return false;
    const ISessionSaveDialog::TResult result = m_dialog->Execute(session);
    if (!result.Accepted)
        return false;
    session.SaveToFile(result.FileName);
    // Success is judged by the session's file existing afterwards. The batch-file dialog is
    // offered only after a successful save and only when the user asked for it.
    const bool saved = QFileInfo::exists(session.FileName());
    if (saved && result.MakeBatchRequested && m_batchFileCreator)
        m_batchFileCreator->ShowDialogFor(session.FileName());
    return saved;
}

QString TSessionManager::SessionsFolder()
{
    const QString folder = FileUtil::DocumentsFolder() + QStringLiteral("/Lumenbridge");
    // Called on every use, so callers can write into the returned folder at once.
    FileUtil::ForceFolders(folder);
    return folder;
}

QString TSessionManager::CompleteFileName(const QString &name, const QString &defaultExt)
{
    QString fileName = name.trimmed();
    if (fileName.isEmpty())
        return QString();
    // Only a name without "/" or "\" counts as bare. For example, "my session" with "ext" becomes
    // the sessions folder + "/my_session.ext", while "C:/x/a" keeps its path and gets only ".ext".
    if (!fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))) {
        fileName.replace(QLatin1Char(' '), QLatin1Char('_'));
        fileName = SessionsFolder() + QLatin1Char('/') + fileName;
    }
    // A name that already has a suffix, such as "a.txt", keeps it.
    if (QFileInfo(fileName).suffix().isEmpty() && !defaultExt.isEmpty())
        fileName += QLatin1Char('.') + defaultExt;
    return fileName;
}

QString TSessionManager::PrepareFile(const QString &fileName)
{
    if (QFileInfo::exists(fileName))
        return QString();
    // A new file is tried with a test write; an empty problem text means the write succeeded.
    const QString problem = FileUtil::TryWriteTextFile(fileName);
    if (problem.isEmpty())
        return QString();
    return QStringLiteral("Can not create Session file \"%1\": %2, please select another file.").arg(fileName, problem);
}
