/*
 * Maintains the ordered names and their first-position index together.
 */
#include "schema/NameList.h"

void TNameList::Append(const QString &name)
{
    const QString key = Key(name);
    // Count() before the append is the new name's index; a duplicate name keeps its first index.
    if (!m_index.contains(key))
        m_index.insert(key, Count());
    m_names.append(name);
}

void TNameList::Assign(const QStringList &names)
{
    Clear();
    m_names.reserve(names.size());
    for (const QString &name : names)
        Append(name);
}

void TNameList::Clear()
{
    m_names.clear();
    m_index.clear();
}
