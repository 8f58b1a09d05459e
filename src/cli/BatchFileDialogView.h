#pragma once

#include "app/Object.h"

#include <QString>

class TLogonBatchFileCreateDlg;

// The window of the batch-file dialog ("Create Batch File"): three file
// name edits labelled "Session File", "Log File" and "Batch File", a panel
// per logon (a kind label and the parameter string), and the buttons "OK",
// Cancel and "Create && Schedule Task". The windowed layer implements it and
// registers it under BatchFileDialogViewName; the buttons call Ok,
// CreateAndSchedule and Cancel of the dialog that shows the view.
class IBatchFileDialogView : public TObject
{
public:
    virtual void SetSessionLabel(const QString &caption) = 0;
    virtual void SetFileNames(const QString &sessionFile, const QString &logFile, const QString &batchFile) = 0;
    virtual QString SessionFileName() const = 0;
    virtual QString LogFileName() const = 0;
    virtual QString BatchFileName() const = 0;
    // Each side: the kind label ("DB2 (Source DB)", empty without a kind)
    // and the parameter string with its password masked.
    virtual void ShowLogons(const QString &sourceKind, const QString &sourceParams, const QString &targetKind,
                            const QString &targetParams) = 0;
    // Shows the window modally until Close.
    virtual void ShowModal(TLogonBatchFileCreateDlg &dialog) = 0;
    virtual void Close() = 0;
    virtual void ShowMessage(const QString &text) = 0;
    // Opens the file in the system's text editor.
    virtual void OpenInEditor(const QString &fileName) = 0;
    // The task scheduler's list window, given the batch file, shown modally.
    virtual void ShowTaskList(const QString &batchFile) = 0;
};

inline const QString BatchFileDialogViewName =
    QStringLiteral("ULogonBatchFileCreateDlgView.TLogonBatchFileCreateDlgView");
