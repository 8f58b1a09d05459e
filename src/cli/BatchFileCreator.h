#pragma once

#include "app/AppServices.h"

#include <memory>

class TLogonBatchFileCreateDlg;

// Shows the batch-file dialog. Where the program has no window (the
// unattended run, a build without the windowed layer) there is no dialog
// and nothing is shown.
class TBatchFileCreator : public IAppBatchFileCreator
{
public:
    // Empty in this program; "task" makes the dialog write task files.
    QString ParamKind;

    void ShowDialog();
    void ShowDialogFor(const QString &sessionFile) override;

    // Null when the program has no dialog window.
    virtual std::unique_ptr<TLogonBatchFileCreateDlg> CreateDialog() = 0;
};
