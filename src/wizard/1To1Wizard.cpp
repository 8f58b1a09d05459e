/*
 * Defines the one-to-one wizard's flow on top of the base wizard: a source page, then the target
 * page that also carries the field map, then the summary and run pages, with no separate map page.
 * The constructor calls Build. Each Next handler validates the controllers for the current page
 * before moving on.
 */
#include "wizard/1To1Wizard.h"

#include "session/ConvertTypeOptions.h"
#include "wizard/ConvertSessionViewConfiguration.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/DestSetController.h"
#include "wizard/FieldMapController.h"
#include "wizard/SourceSetController.h"
#include "wizard/WizardObjectFactory.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QPushButton>

T1To1Wizard::T1To1Wizard(const TConvertTypeOptions &kind, QWidget *parent) : TConvertWizard(kind, parent)
{
    Build();
}

void T1To1Wizard::CreateSourcePages()
{
    // The source page comes first, so its Back button is hidden. Its Next handler is wrapped by
    // Guarded.
    m_sourcePage = AddPage(WizardObjectFactory::NewWizardDialog(Kind().SourceType, QStringLiteral("Source"), ParentWidget()));
    m_sourcePage->btnBack->hide();
    m_sourcePage->OnNext = Guarded([this] { SourceNext(); });
}

void T1To1Wizard::SourceNext()
{
    // The wizard stays on the source page when the source set fails validation.
    if (Configuration().SourceSetController()->Validate())
        MoveTo(DestPage(), m_sourcePage);
}

void T1To1Wizard::FillSteps()
{
    AddStep(QStringLiteral("Source"), QStringLiteral("Open Source"));
    AddStep(QStringLiteral("Target"), QStringLiteral("Set Target"));
    AddStep(QStringLiteral("Summary"), QStringLiteral("Summary"));
    AddStep(QStringLiteral("Convert"), QStringLiteral("Convert Data"));
}

void T1To1Wizard::BindPackages()
{
    // The field map shares the target page with the target area, and the rows-select, misc and
    // preview packages all bind to the summary page.
    UIPackage().SourceAreaUIPackage()->BindControls(m_sourcePage);
    UIPackage().DestAreaUIPackage()->BindControls(DestPage());
    UIPackage().FieldMapUIPackage()->BindControls(DestPage());
    UIPackage().RowsSelectUIPackage()->BindControls(SummaryPage());
    UIPackage().MiscUIPackage()->BindControls(SummaryPage());
    UIPackage().PreviewUIPackage()->BindControls(SummaryPage());
    UIPackage().ExecuteUIPackage()->BindControls(RunPage());
}

void T1To1Wizard::DestNext()
{
    TConvertSessionViewConfiguration &configuration = Configuration();
    // Both the target and the field map must validate. Only then is the map saved and its change
    // announced, before the summary is shown.
    if (!configuration.DestSetController()->Validate() || !configuration.FieldMapController()->Validate())
        return;
    configuration.FieldMapController()->SaveAndNotify();
    ShowSummary(DestPage());
}
