#pragma once

#include <QString>

class TTaskSession;

// The save dialog of a session, installed by the windowed run. The dialog
// asks for the file name and checks it with TSessionManager::CompleteFileName
// and TSessionManager::PrepareFile before it closes.
class ISessionSaveDialog
{
public:
    struct TResult
    {
        bool Accepted = false;
        QString FileName;
        bool MakeBatchRequested = false;
    };

    virtual ~ISessionSaveDialog() = default;
    virtual TResult Execute(const TTaskSession &session) = 0;
    // Yes/No; true for Yes.
    virtual bool Confirm(const QString &question) = 0;
};
