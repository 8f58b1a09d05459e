/*
 * Builds the logon batch-file dialog for this program. It keeps the two logon options it is given
 * and hands them to each dialog it creates.
 */
#include "cli/LogonBatchFileCreator.h"

#include "app/ServiceCreation.h"
#include "cli/BatchFileDialogView.h"
#include "cli/LogonBatchFileCreateDlg.h"
#include "db/LogonOption.h"

void TLogonBatchFileCreator::SetLogonOptions(TObject *sourceLogonOption, TObject *destLogonOption)
{
    // dynamic_cast leaves a side null when the object is not a TLogonOption. That side then shows
    // no logon and writes no session section.
    m_sourceLogonOption = dynamic_cast<TLogonOption *>(sourceLogonOption);
    m_targetLogonOption = dynamic_cast<TLogonOption *>(destLogonOption);
}

std::unique_ptr<TLogonBatchFileCreateDlg> TLogonBatchFileCreator::CreateDialog()
{
    std::unique_ptr<IBatchFileDialogView> view = ServiceCreation::CreateIfBuilt<IBatchFileDialogView>(BatchFileDialogViewName);
    // Null when no view is registered under that name.
    if (!view)
        return nullptr;
    auto dialog = std::make_unique<TLogonBatchFileCreateDlg>(std::move(view));
    dialog->Options().SourceLogonOption = m_sourceLogonOption;
    dialog->Options().TargetLogonOption = m_targetLogonOption;
    // Applied last, so that a "task" kind replaces the label set by the constructor.
    dialog->ApplyParamKind(ParamKind);
    return dialog;
}
