/*
 * Both entries ask the subclass for a dialog and do nothing when it is null. ShowDialogFor sets
 * the session file before Execute.
 */
#include "cli/BatchFileCreator.h"

#include "cli/LogonBatchFileCreateDlg.h"

void TBatchFileCreator::ShowDialog()
{
    if (std::unique_ptr<TLogonBatchFileCreateDlg> dialog = CreateDialog())
        dialog->Execute();
}

void TBatchFileCreator::ShowDialogFor(const QString &sessionFile)
{
    if (std::unique_ptr<TLogonBatchFileCreateDlg> dialog = CreateDialog()) {
        dialog->SetSessionFile(sessionFile);
        dialog->Execute();
    }
}
