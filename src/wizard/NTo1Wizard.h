#pragma once

#include "wizard/ConvertWizard.h"

// Several similar tables of one schema into one table: source set, target,
// summary, run.
class TNTo1Wizard : public TConvertWizard
{
public:
    explicit TNTo1Wizard(const TConvertTypeOptions &kind, QWidget *parent = nullptr);

    TWizardDlg *SourceSetPage() const { return m_sourceSetPage; }

protected:
    TNTo1Wizard(const TConvertTypeOptions &kind, QWidget *parent, bool build);

    void CreateSourcePages() override;
    void CreateMapPage() override {}
    void FillSteps() override;
    void BindPackages() override;
    void AdjustSession() override;
    void DestNext() override;
    // The source set page's Next: the choice reaches the options, the first
    // chosen item becomes the current one, then the target page follows.
    void SourceSetNext();
    // The source set page and the destination and field map bundles.
    void BindSourceAndDest();

private:
    TWizardDlg *m_sourceSetPage = nullptr;
};
