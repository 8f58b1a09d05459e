#pragma once

#include "cli/BatchFileCreator.h"

class TLogonOption;

// The batch-file creator of this program: its dialogs store the source and
// target logons in the session file.
class TLogonBatchFileCreator : public TBatchFileCreator
{
public:
    // Not owned: the logon options of the application's two sides.
    void SetLogonOptions(TObject *sourceLogonOption, TObject *destLogonOption) override;
    TLogonOption *SourceLogonOption() const { return m_sourceLogonOption; }
    TLogonOption *TargetLogonOption() const { return m_targetLogonOption; }

    // A dialog over the view registered under BatchFileDialogViewName.
    std::unique_ptr<TLogonBatchFileCreateDlg> CreateDialog() override;

private:
    TLogonOption *m_sourceLogonOption = nullptr;
    TLogonOption *m_targetLogonOption = nullptr;
};
