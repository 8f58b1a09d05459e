/*
 * Builds the many-to-many wizard on the many-to-one one: the same source set and target pages,
 * plus an item map page between the target and the summary. The target page saves both the
 * destination set and the field map, and the item map page validates the pairs before the summary
 * is shown.
 */
#include "wizard/NToNWizard.h"

#include "wizard/ConvertSessionViewConfiguration.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/DestSetController.h"
#include "wizard/FieldMapController.h"
#include "wizard/ItemMapController.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/ItemMapDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QPushButton>

TNToNWizard::TNToNWizard(const TConvertTypeOptions &kind, QWidget *parent) : TNTo1Wizard(kind, parent, false)
{
    // The base is told not to build, and Build runs here so that any virtual calls it makes reach
    // this class's overrides; a base constructor would only reach the base ones.
    Build();
}

void TNToNWizard::CreateMapPage()
{
    m_itemMapPage = AddPage(new TItemMapDlg(ParentWidget()));
    // Next on the item map page checks the pairs before moving to the summary.
    m_itemMapPage->OnNext = Guarded([this] { ItemMapNext(); });
}

void TNToNWizard::FillSteps()
{
    // The five steps follow the page order: source set, target, item map, summary and run.
    AddStep(QStringLiteral("Open Source"), QStringLiteral("Open Source Set"));
    AddStep(QStringLiteral("Target"), QStringLiteral("Set Target Set"));
    AddStep(QStringLiteral("Map"), QStringLiteral("Map Items"));
    AddStep(QStringLiteral("Summary"), QStringLiteral("Summary"));
    AddStep(QStringLiteral("Convert"), QStringLiteral("Convert Data"));
}

void TNToNWizard::AdjustPackage()
{
    // The run page of many items views the last item's result.
    RunPage()->btnView->setText(QStringLiteral("View Last"));
}

void TNToNWizard::BindPackages()
{
    BindSourceAndDest();
    UIPackage().DestAreaUIPackage()->BindControls(DestPage());
    UIPackage().ItemMapUIPackage()->BindControls(m_itemMapPage);
    UIPackage().RowsSelectUIPackage()->BindControls(SummaryPage());
    UIPackage().MiscUIPackage()->BindControls(SummaryPage());
    UIPackage().ExecuteUIPackage()->BindControls(RunPage());
}

void TNToNWizard::DestNext()
{
    // Nothing is saved unless both checks pass; a failing destination check skips the field map
    // check entirely.
    TConvertSessionViewConfiguration &configuration = Configuration();
    if (!configuration.DestSetController()->Validate() || !configuration.FieldMapController()->Validate())
        return;
    configuration.FieldMapController()->SaveAndNotify();
    // The item map lists the tables of the schema chosen here.
    configuration.DestSetController()->SaveAndNotify();
    // The page we come from is passed along with the item map page it moves to.
    MoveTo(m_itemMapPage, DestPage());
}

void TNToNWizard::ItemMapNext()
{
    // A failed validation keeps the user on the item map page.
    if (Configuration().ItemMapController()->Validate())
        ShowSummary(m_itemMapPage);
}
