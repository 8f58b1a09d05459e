/*
 * Runs a many-to-many map over a pair list that it owns and shares by pointer with its source and
 * destination column groups. Only selected pairs are items, so an item index is first turned into
 * a list position. Selecting an item moves the source set to the pair's source and resolves the
 * destination through the destination column group. The destination set is then configured for the
 * resulting pair. AfterItem, SetSourceSet, SetDestSet and SetCreatesTables pass on to the column
 * groups.
 */
#include "session/NToNItemMapOptions.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestOptions.h"
#include "session/ItemMapDestColumnOptions.h"
#include "session/ItemMapSourceColumnOptions.h"
#include "session/NItemDestSetOptions.h"
#include "session/SourceSetOptions.h"

#include <algorithm>

TNToNItemMapOptions::TNToNItemMapOptions(const TConvertTypeOptions &kind)
{
    TConvertSessionObjectFactory &factory = TConvertSessionObjectFactory::Current();
    m_sourceColumns = factory.NewItemMapSourceColumnOptions(kind.SourceType);
    m_destColumns = factory.NewItemMapDestColumnOptions(kind.DestType);
    // m_items is declared before the groups, so it is destroyed after them and outlives the
    // pointers they hold.
    m_sourceColumns->SetItems(&m_items);
    m_destColumns->SetItems(&m_items);
}

TNToNItemMapOptions::~TNToNItemMapOptions() = default;

void TNToNItemMapOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    m_sourceColumns->SaveToFile(file, section);
    m_destColumns->SaveToFile(file, section);
}

void TNToNItemMapOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    // The pairs are copied before loading; if either group throws, the copy is restored and the
    // same exception goes on.
    const TItemMapItems previous = m_items;
    try {
        m_sourceColumns->LoadFromFile(file, section);
        m_destColumns->LoadFromFile(file, section);
    } catch (...) {
        m_items = previous;
        throw;
    }
}

bool TNToNItemMapOptions::Equals(const TDataConvertModel &other) const
{
    const auto *map = dynamic_cast<const TNToNItemMapOptions *>(&other);
    return map && map->m_items == m_items && m_destColumns->Equals(*map->m_destColumns);
}

void TNToNItemMapOptions::SetSourceSet(TSourceSetOptions *sourceSet)
{
    TItemMapOptions::SetSourceSet(sourceSet);
    m_sourceColumns->SetSourceSet(sourceSet);
    m_destColumns->SetSourceSet(sourceSet);
}

void TNToNItemMapOptions::SetDestSet(TDestSetOptions *destSet)
{
    TItemMapOptions::SetDestSet(destSet);
    m_destColumns->SetDestSet(destSet);
}

int TNToNItemMapOptions::ItemCount() const
{
    // Unselected pairs are skipped: with pairs selected yes, no, yes the count is 2.
    return static_cast<int>(std::count_if(m_items.cbegin(), m_items.cend(),
                                          [](const TItemMapItem &item) { return item.Selected; }));
}

int TNToNItemMapOptions::GetOriginIndex(int index) const
{
    int selected = -1;
    for (int k = 0; k < m_items.size(); ++k) {
        // selected starts at -1 and counts only selected pairs, because && skips the increment
        // otherwise. With selections no, yes, yes, index 1 is reached at k == 2.
        if (m_items.at(k).Selected && ++selected == index)
            return k;
    }
    // Reached by a negative index or one at or above the number of selected pairs.
    throw AppException(QStringLiteral("TNToNItemMapOptions.GetOriginIndex(%1)").arg(index));
}

int TNToNItemMapOptions::SourceItemIndex(const QString &sourceName) const
{
    const QStringList names = m_sourceSet->ItemNames();
    // An exact match wins. Only without one is the first case-insensitive match taken, so "orders"
    // finds "Orders".
    qsizetype position = names.indexOf(sourceName);
    for (qsizetype i = 0; position < 0 && i < names.size(); ++i) {
        if (names.at(i).compare(sourceName, Qt::CaseInsensitive) == 0)
            position = i;
    }
    if (position < 0)
        throw AppException(QStringLiteral("TNToNItemMapOptions.SelectItem, the source item \"%1\" is not among the "
                                          "chosen source items.")
                               .arg(sourceName));
    return static_cast<int>(position);
}

void TNToNItemMapOptions::SelectItem(int index)
{
    auto *destSet = dynamic_cast<TNItemDestSetOptions *>(m_destSet);
    if (!m_sourceSet || !destSet || !destSet->GetDestOptions())
        throw AppException(QStringLiteral("TNToNItemMapOptions.SelectItem: the session has no source set or no "
                                          "destination set of several items."));
    // Destination names are looked up by list position, not by selected index.
    const int origin = GetOriginIndex(index);
    const QString sourceName = m_items.at(origin).Source;
    QString destName = m_destColumns->GetDestName(origin);
    // The current destination is cleared before anything can throw. After a failed selection it
    // stays empty while the source already names the new pair.
    m_currentSource = sourceName;
    m_currentDest.clear();
    m_sourceSet->SelectItem(SourceItemIndex(sourceName));
    // A pair without a destination gets a new table like "To Be Created".
    if (TItemMapItem::IsToBeCreated(destName) || destName.trimmed().isEmpty())
        destName = sourceName;
    // Only std::exception is caught. When tables are created, the item goes on with the name as it
    // stood before the call.
    try {
        destName = m_destColumns->ResolveDest(destName);
    } catch (const std::exception &error) {
        TLog::GetLogger()->Error(QStringLiteral("TNToNItemMapOptions.SelectItem, ResolveDest(") + destName
                                 + QStringLiteral("): ") + QString::fromUtf8(error.what()));
        // A dry run ends the item here, with the reason, instead of on the
        // missing table.
        if (!m_createsTables)
            throw;
    }
    destSet->GetDestOptions()->SetPlannedTable(m_destColumns->PlannedTable());
    destSet->ConfigItem(TItemMapItem{true, sourceName, destName});
    destSet->GetDestOptions()->SetInBatch(true);
    // Read back from the destination options after configuration, so it can differ from destName.
    m_currentDest = destSet->GetDestOptions()->GetItemName();
    m_destColumns->ApplyFieldsMap(sourceName);
}

void TNToNItemMapOptions::SetCreatesTables(bool creates)
{
    m_createsTables = creates;
    // The flag is stored even when the factory gave no destination column group.
    if (m_destColumns)
        m_destColumns->SetCreatesTables(creates);
}

void TNToNItemMapOptions::AfterItem(int)
{
    // The index is ignored.
    m_destColumns->RunAfterItem();
}
