#pragma once

#include "wizard/NTo1Wizard.h"

// Many tables into many tables: source set, target set, item map, summary,
// run.
class TNToNWizard : public TNTo1Wizard
{
public:
    explicit TNToNWizard(const TConvertTypeOptions &kind, QWidget *parent = nullptr);

    TWizardDlg *ItemMapPage() const { return m_itemMapPage; }

protected:
    void CreateMapPage() override;
    void FillSteps() override;
    void BindPackages() override;
    void AdjustSession() override {}
    void AdjustPackage() override;
    void DestNext() override;

private:
    void ItemMapNext();

    TWizardDlg *m_itemMapPage = nullptr;
};
