/*
 * Binds the schema view to the schema options. Loading selects the saved schema and sets the views
 * flag with the view's events off, so no change is reported. Saving reads both values back from
 * the view. For a kind without schemas, the view answers with the source side's current or default
 * schema.
 */
#include "wizard/SourceSchemaController.h"

#include "session/SourceSchemaOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/SourceSchemaUIPackage.h"
#include "wizard/SourceSchemaView.h"
#include "wizard/WizardNames.h"

void TSourceSchemaController::SetOptions(TDataConvertModel *options)
{
    TDataConvertController::SetOptions(options);
    m_schemaOptions = CheckedCast<TSourceSchemaOptions>(options, WizardNames::DeclaredModel);
}

void TSourceSchemaController::CreateView()
{
    auto *package = CheckedCast<TSourceSchemaUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TSourceSchemaView>(*package);
    m_view = view.get();
    SetView(std::move(view));
}

void TSourceSchemaController::DoLoadSessionOptions()
{
    m_view->DisableEvents();
    m_view->SelectSchema(m_schemaOptions->Schema);
    m_view->SetShowViews(m_schemaOptions->ShowViews);
    m_view->EnableEvents();
}

void TSourceSchemaController::DoSaveSessionOptions()
{
    m_schemaOptions->Schema = m_view->GetSchema();
    m_schemaOptions->ShowViews = m_view->GetShowViews();
}
