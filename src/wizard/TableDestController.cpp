/*
 * Ties the target-table page to the table destination options. SetOptions finds the
 * TTableDestOptions inside the destination set, and CreateView builds the TDestTableView and
 * passes it the current source options. SourceChanged proposes a target table named after the
 * source item. Loading pushes schema, table, load type and update key into the view with its
 * events off, and saving reads the same four values back. ViewResult opens the chosen table's rows
 * in a target query window.
 */
#include "wizard/TableDestController.h"

#include "session/DestSetOptions.h"
#include "session/DestTableOptions.h"
#include "session/SourceOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TableDestOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/DestTableView.h"
#include "wizard/TableDestUIPackage.h"
#include "wizard/WizardNames.h"
#include "wizard/WizardServices.h"

void TTableDestController::SetOptions(TDataConvertModel *options)
{
    TDestSetController::SetOptions(options);
    auto *set = CheckedCast<TDestSetOptions>(options, WizardNames::DeclaredModel);
    // Stays null when the model holds no destination set. ViewResult and the load and save steps
    // use it without a check, so they rely on this call having found table options.
    m_tableOptions = set ? CheckedCast<TTableDestOptions>(set->GetDestOptions(), QStringLiteral("TDestOptions")) : nullptr;
}

void TTableDestController::SetSourceSetOptions(TSourceSetOptions *options)
{
    TDestSetController::SetSourceSetOptions(options);
    if (m_view)
        m_view->SetSourceOptions(options ? options->GetSourceOptions() : nullptr);
}

void TTableDestController::CreateView()
{
    auto *package = CheckedCast<TTableDestUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TDestTableView>(*package);
    // The raw pointer is taken before the move, because after SetView the local unique_ptr is
    // empty.
    m_view = view.get();
    // A source set that was already bound reaches the new view at once; later changes come through
    // SetSourceSetOptions.
    if (SourceSetOptions())
        m_view->SetSourceOptions(SourceSetOptions()->GetSourceOptions());
    SetView(std::move(view));
}

void TTableDestController::SourceChanged()
{
    TSourceOptions *source = SourceSetOptions() ? SourceSetOptions()->GetSourceOptions() : nullptr;
    // Nothing is proposed until both the view and a source item exist.
    if (m_view && source)
        m_view->ProposeTable(source->GetItemName());
}

void TTableDestController::ViewResult()
{
    WizardServices::ShowTargetQuery(
        WizardServices::TargetTableQuery(m_tableOptions->Schema(), m_tableOptions->Table()));
}

void TTableDestController::DoLoadSessionOptions()
{
    // The view's handlers stay quiet while the stored choices are applied, so no selection here
    // counts as a user change.
    m_view->DisableEvents();
    m_view->SelectSchema(m_tableOptions->Schema());
    m_view->SelectTable(m_tableOptions->Table());
    // The effective load type is shown rather than the raw stored value.
    m_view->SelectLoadType(m_tableOptions->TableOptions().EffectiveLoadType());
    m_view->SelectUpdateKey(m_tableOptions->UpdateKey());
    m_view->EnableEvents();
}

void TTableDestController::DoSaveSessionOptions()
{
    m_tableOptions->SetSchema(m_view->GetSchema());
    m_tableOptions->SetTable(m_view->GetTable());
    m_tableOptions->SetLoadType(m_view->GetLoadType());
    m_tableOptions->SetUpdateKey(m_view->GetUpdateKey());
}
