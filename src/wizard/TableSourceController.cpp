/*
 * Controls the one-table source area. A schema sub-controller and a table sub-controller each get
 * their own group of the table source options. A schema change refreshes the table controller from
 * the schema options. A table change copies the chosen table into the item name before listeners
 * are notified.
 */
#include "wizard/TableSourceController.h"

#include "session/TableSourceOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/SourceSchemaController.h"
#include "wizard/SourceTableController.h"
#include "wizard/SourceTableView.h"
#include "wizard/TableSourceUIPackage.h"
#include "wizard/WizardNames.h"

// Both sub-controllers are registered when the object is built; the pointers kept here are the
// ones AddSubController returns.
TTableSourceController::TTableSourceController()
    : m_schemaController(AddSubController(std::make_unique<TSourceSchemaController>())),
      m_tableController(AddSubController(std::make_unique<TSourceTableController>()))
{
    m_schemaController->OnChange = [this](QObject *) { SchemaChanged(); };
    m_tableController->OnChange = [this](QObject *sender) { TableChanged(sender); };
}

void TTableSourceController::SetOptions(TDataConvertModel *options)
{
    TSourceController::SetOptions(options);
    m_tableSourceOptions = CheckedCast<TTableSourceOptions>(options, WizardNames::DeclaredModel);
    // A failed cast hands null options to both sub-controllers.
    m_schemaController->SetOptions(m_tableSourceOptions ? &m_tableSourceOptions->SchemaOptions() : nullptr);
    m_tableController->SetOptions(m_tableSourceOptions ? &m_tableSourceOptions->TableOptions() : nullptr);
}

void TTableSourceController::InitUIForSubControllers()
{
    auto *package = CheckedCast<TTableSourceUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    m_schemaController->InitUI(&package->SourceSchemaUIPackage);
    m_tableController->InitUI(&package->SourceTableUIPackage);
}

void TTableSourceController::SetSourceItem(const QString &name)
{
    m_tableSourceOptions->SetItemName(name);
    // The options and the table view's selection are both set to the same name.
    m_tableController->TableView()->SelectTable(name);
}

void TTableSourceController::SchemaChanged()
{
    m_tableController->SchemaChanged(*m_schemaController->SchemaOptions());
}

void TTableSourceController::TableChanged(QObject *sender)
{
    // The item name follows the chosen table. For example, picking table orders makes orders the
    // item name before listeners hear of the change.
    m_tableSourceOptions->SetItemName(m_tableSourceOptions->Table());
    NotifyChange(sender);
}
