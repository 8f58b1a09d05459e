#pragma once

#include "wizard/ConvertWizard.h"

// One source table or query into one table: source, target, summary, run.
class T1To1Wizard : public TConvertWizard
{
public:
    explicit T1To1Wizard(const TConvertTypeOptions &kind, QWidget *parent = nullptr);

    TWizardDlg *SourcePage() const { return m_sourcePage; }

protected:
    void CreateSourcePages() override;
    void CreateMapPage() override {}
    void FillSteps() override;
    void BindPackages() override;
    void DestNext() override;

private:
    void SourceNext();

    TWizardDlg *m_sourcePage = nullptr;
};
