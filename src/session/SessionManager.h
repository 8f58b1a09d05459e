#pragma once

#include "app/AppServices.h"

#include <QString>

class ISessionSaveDialog;
class TTaskSession;

// Saves sessions through the save dialog, asks before changes are lost, and
// hands saved sessions to the batch-file creator on request.
class TSessionManager : public IAppSessionManager
{
public:
    void SetBatchFileCreator(IAppBatchFileCreator *creator) override { m_batchFileCreator = creator; }
    // Not owned; without a dialog nothing is saved and nothing is asked.
    void SetSaveDialog(ISessionSaveDialog *dialog) { m_dialog = dialog; }

    // True when the session is not blank, differs from its file and the user
    // wants it saved.
    bool AskSave(const TTaskSession &session);
    // Shows the save dialog and saves; true when the session's file exists
    // afterwards.
    bool SaveWithDialog(TTaskSession &session);

    // The user's documents folder + "/Lumenbridge", created when missing.
    static QString SessionsFolder();
    // A bare name gets "_" for its blanks and lands in SessionsFolder; a
    // name without extension gets "." + defaultExt. Empty for a blank name.
    static QString CompleteFileName(const QString &name, const QString &defaultExt);
    // An existing file is accepted; a new one is created with one empty
    // line. Empty when it is usable, else the message for the user.
    static QString PrepareFile(const QString &fileName);

private:
    IAppBatchFileCreator *m_batchFileCreator = nullptr;
    ISessionSaveDialog *m_dialog = nullptr;
};
