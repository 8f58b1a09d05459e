/*
 * Lets the user pick a source schema and tick items from it, combining a schema controller and an
 * items controller over one TSchemaChoiceOptions. A schema change refreshes the names stored in
 * the options and refills the items view from them, while changes in the items view are passed to
 * ViewChanged. The list is also filled when the UI is bound, when options arrive after the view
 * exists, and when a session is loaded.
 */
#include "wizard/SchemaChoiceController.h"

#include "session/SchemaChoiceOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/SchemaChoiceUIPackage.h"
#include "wizard/SourceItemsController.h"
#include "wizard/SourceItemsView.h"
#include "wizard/SourceSchemaController.h"
#include "wizard/WizardNames.h"

TSchemaChoiceController::TSchemaChoiceController()
    : m_schemaController(AddSubController(std::make_unique<TSourceSchemaController>())),
      m_itemsController(AddSubController(std::make_unique<TSourceItemsController>()))
{
    // The schema controller's sender is not needed, because any schema change refills the whole
    // list.
    m_schemaController->OnChange = [this](QObject *) { SchemaChanged(); };
    m_itemsController->OnChange = [this](QObject *sender) { ViewChanged(sender); };
}

void TSchemaChoiceController::SetOptions(TDataConvertModel *options)
{
    TDataConvertController::SetOptions(options);
    m_choiceOptions = CheckedCast<TSchemaChoiceOptions>(options, WizardNames::DeclaredModel);
    m_schemaController->SetOptions(m_choiceOptions ? &m_choiceOptions->SchemaOptions() : nullptr);
    m_itemsController->SetOptions(m_choiceOptions ? &m_choiceOptions->ItemsOptions() : nullptr);
    // Options may arrive before or after InitUI, so the view is filled here only if it already
    // exists; otherwise InitUIForSubControllers fills it.
    if (m_itemsController->ItemsView())
        FillItemsFromOptions();
}

void TSchemaChoiceController::InitUIForSubControllers()
{
    auto *package = CheckedCast<TSchemaChoiceUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    m_schemaController->InitUI(&package->SourceSchemaUIPackage);
    m_itemsController->InitUI(&package->SourceItemsUIPackage);
    // This runs after both parts are bound, so the items view exists by now.
    FillItemsFromOptions();
}

void TSchemaChoiceController::FillItemsFromOptions()
{
    if (m_choiceOptions)
        m_itemsController->ItemsView()->FillItems(m_choiceOptions->SchemaOptions().ItemNames);
}

void TSchemaChoiceController::SchemaChanged()
{
    // The names are refreshed in the options first, so the view shows the same list the options
    // store.
    m_choiceOptions->SchemaOptions().RefreshItemNames();
    m_itemsController->ItemsView()->FillItems(m_choiceOptions->SchemaOptions().ItemNames);
}
