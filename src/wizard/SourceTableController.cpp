/*
 * Binds the table view to the table options. Loading passes the schema, the views flag and the
 * table to the view in that order, with events off. The schema and the flag refill the table list
 * that SelectTable then searches, so this order matters. Saving stores only the table, because the
 * schema and the flag reach these options through SchemaChanged.
 */
#include "wizard/SourceTableController.h"

#include "session/SourceSchemaOptions.h"
#include "session/SourceTableOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/SourceTableUIPackage.h"
#include "wizard/SourceTableView.h"
#include "wizard/WizardNames.h"

void TSourceTableController::SetOptions(TDataConvertModel *options)
{
    TDataConvertController::SetOptions(options);
    m_tableOptions = CheckedCast<TSourceTableOptions>(options, WizardNames::DeclaredModel);
}

void TSourceTableController::CreateView()
{
    auto *package = CheckedCast<TSourceTableUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TSourceTableView>(*package);
    m_view = view.get();
    SetView(std::move(view));
}

void TSourceTableController::DoLoadSessionOptions()
{
    m_view->DisableEvents();
    m_view->SetSchema(m_tableOptions->Schema);
    m_view->SetShowViews(m_tableOptions->ShowViews);
    m_view->SelectTable(m_tableOptions->Table);
    m_view->EnableEvents();
}

void TSourceTableController::DoSaveSessionOptions()
{
    m_tableOptions->Table = m_view->GetTable();
}

void TSourceTableController::SchemaChanged(const TSourceSchemaOptions &schemaOptions)
{
    // The options and the view both take the new schema and flag. The view refills its list only
    // for a value that differs, and it then reselects the previous table name.
    m_tableOptions->Schema = schemaOptions.Schema;
    m_tableOptions->ShowViews = schemaOptions.ShowViews;
    m_view->SetSchema(schemaOptions.Schema);
    m_view->SetShowViews(schemaOptions.ShowViews);
}
