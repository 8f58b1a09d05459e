/*
 * Fills the item map's destination column with the target schema's tables and pairs each source
 * item with one of them. SetOptions finds the N-to-N map and its table dest-column options.
 * CreateView builds the view, wires its callbacks, loads the choices and runs AutoMatch. The
 * schema is the destination container's name, else the target's default schema. Saving writes one
 * map item per row; loading matches stored items to rows by source name. ShowCreatedTables
 * replaces "To Be Created" with the table the run made for the row.
 */
#include "wizard/TableItemMapDestColumnController.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorFactory.h"
#include "session/DestSetContainOptions.h"
#include "session/ItemMapItem.h"
#include "session/NItemDestSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/TableItemMapDestColumnOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/ItemMapUIPackage.h"
#include "wizard/TableItemMapDestColumnView.h"
#include "wizard/WizardNames.h"
#include "wizard/TargetSide.h"
#include "wizard/WizardServices.h"

#include <algorithm>
#include <memory>

namespace {

// The name without its folder part.
QString WithoutFolder(const QString &name)
{
    // Both separators count, and a name without either gives -1, so the whole name is kept. For
    // example, "in\sub/orders.csv" becomes "orders.csv".
    const qsizetype slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(slash + 1);
}

QString WithoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // dot > 0 keeps a leading-dot name whole. "orders.csv" gives "orders", "a.b.c" gives "a.b",
    // and ".cfg" stays ".cfg".
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

void TTableItemMapDestColumnController::SetOptions(TDataConvertModel *options)
{
    TItemMapDestColumnController::SetOptions(options);
    m_map = CheckedCast<TNToNItemMapOptions>(options, WizardNames::DeclaredModel);
    m_destColumns = m_map ? CheckedCast<TTableItemMapDestColumnOptions>(m_map->DestColumnOptions(),
                                                                          QStringLiteral("TItemMapDestColumnOptions"))
                          : nullptr;
}

void TTableItemMapDestColumnController::CreateView()
{
    auto *package = CheckedCast<TItemMapUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TTableItemMapDestColumnView>(*package);
    m_view = view.get();
    m_view->OnShowData = [this](const QString &name) { ShowData(name); };
    // The controller's own OnDestChosen is checked at call time, so it can be assigned after the
    // view is created.
    m_view->OnDestChosen = [this](int row) {
        if (OnDestChosen)
            OnDestChosen(row);
    };
    SetView(std::move(view));
    TDBDictionary *dictionary = TargetSide::ConnectedDictionary();
    // The default schema is used here; DoLoadSessionOptions reads the list again for DestSchema.
    m_view->SetTables(dictionary ? TablesOf(dictionary->GetDefaultSchema()) : QStringList());
    AutoMatch();
}

QString TTableItemMapDestColumnController::DestSchema() const
{
    auto *set = m_map ? dynamic_cast<TNItemDestSetOptions *>(m_map->DestSet()) : nullptr;
    const QString schema = set && set->GetContainer() ? set->GetContainer()->ContainerName() : QString();
    if (!schema.isEmpty())
        return schema;
    TDBDictionary *dictionary = TargetSide::ConnectedDictionary();
    return dictionary ? dictionary->GetDefaultSchema() : QString();
}

QStringList TTableItemMapDestColumnController::TablesOf(const QString &schema) const
{
    TDBDictionary *dictionary = TargetSide::ConnectedDictionary();
    return dictionary ? dictionary->GetTables(schema) : QStringList();
}

bool TTableItemMapDestColumnController::ReloadChoices()
{
    // False when there is no view or the table list is unchanged.
    return m_view && m_view->SetTables(TablesOf(DestSchema()));
}

QString TTableItemMapDestColumnController::MatchFor(const QString &sourceName, const TTableCreator *creator) const
{
    const QString name = WithoutFolder(sourceName);
    // A table whose own name has a full stop is paired with its namesake.
    for (const QString &candidate : {name, WithoutExtension(name)}) {
        const QString found = m_view->FindChoice(candidate);
        if (!found.isEmpty())
            return found;
    }
    if (creator) {
        // The creator's cleaned form of the name is the table name the target kind would give a
        // table built from this item.
        const QString found = m_view->FindChoice(creator->CleanTableName(WithoutExtension(name)));
        if (!found.isEmpty())
            return found;
    }
    return TItemMapItem::ToBeCreated();
}

void TTableItemMapDestColumnController::AutoMatch()
{
    if (!m_view || m_view->RowCount() == 0 || m_view->Choices().isEmpty())
        return;
    std::unique_ptr<TTableCreator> creator;
    if (TDBObjectFactory *target = DBObjectFactoryStore::DestDBObjectFactory()) {
        try {
            // A failure leaves creator null, and MatchFor then skips the cleaned-name step.
            creator = TTableCreatorFactory::CreateTableCreator(target->GetKindName());
        } catch (const AppException &error) {
            // A kind without table creation is paired by name alone.
            TLog::GetLogger()->Error(QStringLiteral("TTableItemMapDestColumnController.AutoMatch: ") + error.message());
        }
    }
    // Each row is set with events off, so no row change is reported as a user choice.
    m_view->DisableEvents();
    for (int row = 0; row < m_view->RowCount(); ++row) {
        // Every row becomes included, whatever it was before.
        m_view->SetIncluded(row, true);
        m_view->SetDest(row, MatchFor(m_view->SourceName(row), creator.get()));
    }
    m_view->EnableEvents();
}

void TTableItemMapDestColumnController::DoLoadSessionOptions()
{
    if (!m_view || !m_map)
        return;
    m_view->DisableEvents();
    m_view->SetTables(TablesOf(DestSchema()));
    const TItemMapItems &items = m_map->Items();
    for (int row = 0; row < m_view->RowCount(); ++row) {
        const QString source = m_view->SourceName(row);
        // Stored sources are matched without regard to letter case, and the first match wins when
        // names repeat.
        const auto item = std::find_if(items.cbegin(), items.cend(), [&](const TItemMapItem &candidate) {
            return candidate.Source.compare(source, Qt::CaseInsensitive) == 0;
        });
        if (item == items.cend()) {
            m_view->SetIncluded(row, false);
            continue;
        }
        m_view->SetIncluded(row, item->Selected);
        QString dest = item->Dest;
        // A stored "To Be Created" whose namesake table now exists is pointed at that table.
        if (TItemMapItem::IsToBeCreated(dest) && !m_view->FindChoice(source).isEmpty())
            dest = source;
        // SetDest fails when the list lacks the name, for example a dropped table, and the row
        // falls back to "To Be Created".
        if (!m_view->SetDest(row, dest))
            m_view->SetDest(row, TItemMapItem::ToBeCreated());
    }
    m_view->EnableEvents();
}

void TTableItemMapDestColumnController::DoSaveSessionOptions()
{
    if (!m_view || !m_map)
        return;
    TItemMapItems items;
    for (int row = 0; row < m_view->RowCount(); ++row)
        items.append(TItemMapItem{m_view->Included(row), m_view->SourceName(row), m_view->Dest(row)});
    // The stored list is rebuilt from the rows alone, so pairs for sources without a row are
    // dropped.
    m_map->Items() = items;
}

void TTableItemMapDestColumnController::ShowCreatedTables()
{
    if (!m_view || !m_destColumns)
        return;
    m_view->DisableEvents();
    for (int row = 0; row < m_view->RowCount(); ++row) {
        if (!m_view->Included(row) || !TItemMapItem::IsToBeCreated(m_view->Dest(row)))
            continue;
        const QString created = m_destColumns->CreatedTableName(m_view->SourceName(row));
        // Empty when the options record no created table for this source, and the row keeps "To Be
        // Created".
        if (created.isEmpty())
            continue;
        // AddChoice places the name before "To Be Created" and does nothing when the list already
        // has it.
        m_view->AddChoice(created);
        m_view->SetDest(row, created);
    }
    m_view->EnableEvents();
}

void TTableItemMapDestColumnController::ShowData(const QString &destName) const
{
    TDBObjectFactory *target = TargetSide::ConnectedFactory();
    if (!target)
        return;
    // The query uses the qualified name of the table in DestSchema, built by the target's own
    // dictionary.
    WizardServices::ShowData(target, QStringLiteral("select * from ")
                                         + target->GetDictionary()->QualifiedName(DestSchema(), destName));
}
