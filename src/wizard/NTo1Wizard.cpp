/*
 * Builds the many-to-one wizard: a source-set page, followed by the destination, summary and run
 * pages. Leaving the source-set page saves the choice, checks it, selects the set's first item and
 * moves to the destination page. Leaving the destination page checks the destination and the field
 * map before showing the summary. Each step's UI packages are bound to the page that shows them.
 */
#include "wizard/NTo1Wizard.h"

#include "session/ConvertSession.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestOptions.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"
#include "wizard/ConvertSessionViewConfiguration.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/DestSetController.h"
#include "wizard/FieldMapController.h"
#include "wizard/NItemSourceSetController.h"
#include "wizard/NItemSourceSetUIPackage.h"
#include "wizard/WizardObjectFactory.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QPushButton>

TNTo1Wizard::TNTo1Wizard(const TConvertTypeOptions &kind, QWidget *parent) : TConvertWizard(kind, parent)
{
    Build();
}

// This overload does not call Build.
TNTo1Wizard::TNTo1Wizard(const TConvertTypeOptions &kind, QWidget *parent, bool) : TConvertWizard(kind, parent)
{
}

void TNTo1Wizard::CreateSourcePages()
{
    m_sourceSetPage =
        AddPage(WizardObjectFactory::NewWizardDialog(Kind().SourceType, QStringLiteral("SourceSet"), ParentWidget()));
    m_sourceSetPage->OnNext = Guarded([this] { SourceSetNext(); });
}

void TNTo1Wizard::SourceSetNext()
{
    auto *sourceSet = static_cast<TNItemSourceSetController *>(Configuration().SourceSetController());
    // The choice is saved before the check, so the check covers the choice now on the page.
    sourceSet->SaveChoice();
    if (!sourceSet->Validate())
        return;
    // Item 0 is selected before the notification, so the later steps work on the set's first item.
    Session().SourceSetOptions().SelectItem(0);
    sourceSet->SaveAndNotify();
    MoveTo(DestPage(), m_sourceSetPage);
}

void TNTo1Wizard::FillSteps()
{
    AddStep(QStringLiteral("Open Source"), QStringLiteral("Open Source Set"));
    AddStep(QStringLiteral("Target"), QStringLiteral("Set Target"));
    AddStep(QStringLiteral("Summary"), QStringLiteral("Summary"));
    AddStep(QStringLiteral("Convert"), QStringLiteral("Convert Data"));
}

void TNTo1Wizard::BindSourceAndDest()
{
    auto *sourceArea = static_cast<TNItemSourceSetUIPackage *>(UIPackage().SourceAreaUIPackage());
    // Only the choice bundle is bound to the source-set page; the destination and field-map
    // bundles share the destination page.
    sourceArea->ChoiceUIPackage()->BindControls(m_sourceSetPage);
    UIPackage().DestAreaUIPackage()->BindControls(DestPage());
    UIPackage().FieldMapUIPackage()->BindControls(DestPage());
}

void TNTo1Wizard::BindPackages()
{
    BindSourceAndDest();
    UIPackage().MiscUIPackage()->BindControls(SummaryPage());
    UIPackage().RowsSelectUIPackage()->BindControls(SummaryPage());
    UIPackage().PreviewUIPackage()->BindControls(SummaryPage());
    UIPackage().ExecuteUIPackage()->BindControls(RunPage());
}

void TNTo1Wizard::AdjustSession()
{
    // Skipped when the destination set has no destination options.
    if (TDestOptions *destOptions = Session().DestSetOptions().GetDestOptions())
        destOptions->SetInSequence(true);
}

void TNTo1Wizard::DestNext()
{
    TConvertSessionViewConfiguration &configuration = Configuration();
    // Both checks must pass. Because of the short circuit, the field map is not checked while the
    // destination is invalid, and nothing is saved on failure.
    if (!configuration.DestSetController()->Validate() || !configuration.FieldMapController()->Validate())
        return;
    configuration.FieldMapController()->SaveAndNotify();
    ShowSummary(DestPage());
}
