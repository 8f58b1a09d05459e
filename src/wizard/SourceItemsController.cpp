/*
 * Binds the item-list view to the items options. SetOptions keeps the typed options, and
 * CreateView builds the view from the page's items bundle and hands it to the base. Loading ticks
 * the saved names and saving reads the ticked names back, so both need SetOptions and CreateView
 * to have run.
 */
#include "wizard/SourceItemsController.h"

#include "session/SourceItemsOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/SourceItemsUIPackage.h"
#include "wizard/SourceItemsView.h"
#include "wizard/WizardNames.h"

void TSourceItemsController::SetOptions(TDataConvertModel *options)
{
    TDataConvertController::SetOptions(options);
    m_itemsOptions = CheckedCast<TSourceItemsOptions>(options, WizardNames::DeclaredModel);
}

void TSourceItemsController::CreateView()
{
    auto *package = CheckedCast<TSourceItemsUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TSourceItemsView>(*package);
    m_view = view.get();
    SetView(std::move(view));
}

void TSourceItemsController::DoLoadSessionOptions()
{
    // Events are off while ticking, so loading a session raises no change notification.
    m_view->DisableEvents();
    m_view->CheckItems(m_itemsOptions->SelectedItems);
    m_view->EnableEvents();
}

void TSourceItemsController::DoSaveSessionOptions()
{
    m_itemsOptions->SelectedItems = m_view->CheckedItems();
}
