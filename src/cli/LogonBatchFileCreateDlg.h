#pragma once

#include "cli/LogonBatchOptions.h"

#include <memory>

class IBatchFileDialogView;

// The batch-file dialog without its window: presets the file names, shows
// both logons with their passwords masked, and on "OK" validates and writes
// the batch file (and the logon sections of the session file). The window
// itself is an IBatchFileDialogView.
class TLogonBatchFileCreateDlg
{
public:
    explicit TLogonBatchFileCreateDlg(std::unique_ptr<IBatchFileDialogView> view);
    ~TLogonBatchFileCreateDlg();
    TLogonBatchFileCreateDlg(const TLogonBatchFileCreateDlg &) = delete;
    TLogonBatchFileCreateDlg &operator=(const TLogonBatchFileCreateDlg &) = delete;

    TLogonBatchOptions &Options() { return m_options; }
    IBatchFileDialogView &View() const { return *m_view; }

    // "task": the session label reads "Task File" and the argument "task".
    void ApplyParamKind(const QString &paramKind);
    // The session edit gets the name; the log and batch edits the name with
    // its extension replaced by ".log" and by the batch extension of this
    // platform (".bat" on Windows, ".sh" elsewhere).
    void SetSessionFile(const QString &sessionFile);
    // Shows the dialog modally; true when a batch file was created.
    bool Execute();

    // The buttons. A failed check shows its message and keeps the dialog
    // open, so the names can be corrected.
    void Ok();
    void CreateAndSchedule();
    void Cancel();

    bool Result() const { return m_result; }

private:
    // Copies the names, validates and writes; shows what happened.
    bool CreateFile();

    std::unique_ptr<IBatchFileDialogView> m_view;
    TLogonBatchOptions m_options;
    bool m_result = false;
};
