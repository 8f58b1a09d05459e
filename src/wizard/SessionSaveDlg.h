#pragma once

#include "session/SessionSaveDialog.h"

class QWidget;

// The "Save Session" dialog: the session file name with a browse button,
// a description, and the buttons "OK", "Save && Make Batch File" and
// "Cancel". The name is completed and the file created before the dialog
// closes; a name that cannot be used keeps it open with a message.
class TSessionSaveDlg : public ISessionSaveDialog
{
public:
    TResult Execute(const TTaskSession &session) override;
    bool Confirm(const QString &question) override;

    // The dialog's window while it is shown, for the caller's parent and for
    // tests that drive it.
    static QWidget *ActiveWindow();
};
