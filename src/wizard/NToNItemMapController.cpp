/*
 * Drives the many-to-many item map grid through three column controllers for source, destination
 * and field map, which share one options object and one UI package. The constructor builds the
 * three for the kind's types and registers each as a sub-controller. SetOptions and
 * InitUIForSubControllers then hand each column the same options and package. When either side
 * changes, that column refills or rereads first, and only when it reports a change are the rows
 * paired again and every field map proposed afresh.
 */
#include "wizard/NToNItemMapController.h"

#include "session/ConvertTypeOptions.h"
#include "session/NToNItemMapOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/ItemMapDestColumnController.h"
#include "wizard/ItemMapFiledsConfigColumnController.h"
#include "wizard/ItemMapGrid.h"
#include "wizard/ItemMapSourceColumnController.h"
#include "wizard/ItemMapUIPackage.h"
#include "wizard/WizardNames.h"
#include "wizard/WizardObjectFactory.h"

// The factory makes each column controller for the kind's source or destination type, and the
// member keeps the pointer that AddSubController returns.
TNToNItemMapController::TNToNItemMapController(const TConvertTypeOptions &kind)
    : m_sourceColumn(AddSubController(WizardObjectFactory::NewItemMapSourceColumnController(kind.SourceType))),
      m_destColumn(AddSubController(WizardObjectFactory::NewItemMapDestColumnController(kind.DestType))),
      m_fieldsColumn(AddSubController(WizardObjectFactory::NewItemMapFieldsConfigColumnController(kind.DestType)))
{
}

TNToNItemMapController::~TNToNItemMapController() = default;

void TNToNItemMapController::SetOptions(TDataConvertModel *options)
{
    // The base must hold the cast options first, because each column reads them back through
    // Options().
    TItemMapController::SetOptions(CheckedCast<TNToNItemMapOptions>(options, WizardNames::DeclaredModel));
    m_sourceColumn->SetOptions(Options());
    m_destColumn->SetOptions(Options());
    m_fieldsColumn->SetOptions(Options());
}

void TNToNItemMapController::InitUIForSubControllers()
{
    auto *package = CheckedCast<TItemMapUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    m_sourceColumn->InitUI(package);
    m_destColumn->InitUI(package);
    m_fieldsColumn->InitUI(package);
    // A destination the user picks gets a fresh field map: the one stored
    // was made for another table.
    m_destColumn->OnDestChosen = [this](int row) { m_fieldsColumn->AutoConfigure(row); };
    // Tells the shared package which grid columns hold the source item, the result, the row count
    // and the destination item.
    TItemMapColumnConfig &columns = package->ColumnConfig();
    columns.SourceItemColumn = TItemMapGrid::SourceColumn;
    columns.ResultColumn = TItemMapGrid::ResultColumn;
    columns.RowsColumn = TItemMapGrid::RowsColumn;
    columns.DestItemColumn = TItemMapGrid::DestColumn;
}

void TNToNItemMapController::SourceChanged()
{
    // A false return leaves the rows as they are, so pairs and field maps the user edited stay
    // untouched.
    if (!m_sourceColumn->FillFromSource())
        return;
    // Pairing comes before field configuration because each row's proposed field map is made for
    // the destination chosen for that row.
    m_destColumn->AutoMatch();
    m_fieldsColumn->AutoConfigAll();
}

void TNToNItemMapController::DestChanged()
{
    if (!m_destColumn->ReloadChoices())
        return;
    m_destColumn->AutoMatch();
    m_fieldsColumn->AutoConfigAll();
}

void TNToNItemMapController::AfterConvert()
{
    m_destColumn->ShowCreatedTables();
}
