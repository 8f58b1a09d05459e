/*
 * Binds the SQL editor view to the query options. CreateView builds the view from the page's query
 * bundle and hands it to the base. Loading copies Sql into the editor with the view's events off,
 * so no change is reported. Saving copies the editor text back untrimmed.
 */
#include "wizard/SourceQueryController.h"

#include "session/SourceQueryOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/SourceQueryUIPackage.h"
#include "wizard/SourceQueryView.h"
#include "wizard/WizardNames.h"

void TSourceQueryController::SetOptions(TDataConvertModel *options)
{
    TDataConvertController::SetOptions(options);
    m_queryOptions = CheckedCast<TSourceQueryOptions>(options, WizardNames::DeclaredModel);
}

void TSourceQueryController::CreateView()
{
    auto *package = CheckedCast<TSourceQueryUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TSourceQueryView>(*package);
    m_view = view.get();
    SetView(std::move(view));
}

void TSourceQueryController::DoLoadSessionOptions()
{
    m_view->DisableEvents();
    m_view->SetSql(m_queryOptions->Sql);
    m_view->EnableEvents();
}

void TSourceQueryController::DoSaveSessionOptions()
{
    m_queryOptions->Sql = m_view->GetSql();
}
