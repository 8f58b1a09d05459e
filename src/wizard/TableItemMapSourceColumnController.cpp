/*
 * Fills and keeps the source column of the many-to-many item map grid. Rows come from the source
 * set's item names, or from the source names stored in the source column options. The included
 * rows are written back to those options. The controller reaches its options and view through
 * checked casts, and it answers a row's show-data button with a select on that table of the
 * source.
 */
#include "wizard/TableItemMapSourceColumnController.h"

#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "session/ItemMapSourceColumnOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/SourceSetOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/ItemMapUIPackage.h"
#include "wizard/TableItemMapSourceColumnView.h"
#include "wizard/WizardNames.h"
#include "wizard/WizardServices.h"

void TTableItemMapSourceColumnController::SetOptions(TDataConvertModel *options)
{
    TItemMapSourceColumnController::SetOptions(options);
    // A failed cast or null options leaves m_map and m_sourceColumns null, and the fill, load and
    // save methods then return without doing anything.
    m_map = CheckedCast<TNToNItemMapOptions>(options, WizardNames::DeclaredModel);
    m_sourceColumns = m_map ? m_map->SourceColumnOptions() : nullptr;
}

void TTableItemMapSourceColumnController::CreateView()
{
    auto *package = CheckedCast<TItemMapUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TTableItemMapSourceColumnView>(*package);
    // The raw pointer keeps the view reachable after ownership moves into SetView.
    m_view = view.get();
    m_view->OnShowData = [this](const QString &name) { ShowData(name); };
    SetView(std::move(view));
}

bool TTableItemMapSourceColumnController::FillFromSource()
{
    if (!m_view || !m_map || !m_map->SourceSet())
        return false;
    const QStringList names = m_map->SourceSet()->ItemNames();
    // An equal list, order included, returns false and keeps the rows and their inclusion. For
    // example, names [A,B] against rows [A,B] refill nothing, while [B,A] refills.
    if (names == m_view->SourceNames())
        return false;
    // The refill runs with the view's events disabled, so it is not handled as a change made in
    // the grid.
    m_view->DisableEvents();
    m_view->FillItems(names);
    m_view->EnableEvents();
    return true;
}

void TTableItemMapSourceColumnController::DoLoadSessionOptions()
{
    if (!m_view || !m_sourceColumns)
        return;
    const QStringList names = m_sourceColumns->SourceNames();
    m_view->DisableEvents();
    // An empty grid takes the stored names as its rows. A filled grid keeps its rows and includes
    // only those named, so a stored name with no row is dropped.
    if (m_view->RowCount() == 0)
        m_view->FillItems(names);
    else
        m_view->IncludeExactly(names);
    m_view->EnableEvents();
}

void TTableItemMapSourceColumnController::DoSaveSessionOptions()
{
    if (m_view && m_sourceColumns)
        m_sourceColumns->ReplaceItems(m_view->IncludedNames());
}

void TTableItemMapSourceColumnController::ShowData(const QString &sourceName) const
{
    TDBObjectFactory *source = DBObjectFactoryStore::SourceDBObjectFactory();
    TDBDictionary *dictionary = source ? source->GetDictionary() : nullptr;
    // With no source factory, no dictionary or an empty name, nothing is shown.
    if (!dictionary || sourceName.isEmpty())
        return;
    // The table of the chosen schema, not one of the same name elsewhere.
    const QString schema = m_map && m_map->SourceSet() ? m_map->SourceSet()->ItemDescription() : QString();
    // For schema S and table T, the statement is "select * from " followed by the dictionary's
    // qualified name of S and T. The schema is empty when there is no source set.
    WizardServices::ShowData(source, QStringLiteral("select * from ") + dictionary->QualifiedName(schema, sourceName));
}
