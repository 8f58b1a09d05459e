/*
 * Keeps entries in a list for their order and a hash from name to list position for lookup. Clear
 * and SetValue change both together, so each position in the hash stays the place of its name in
 * the list.
 */
#include "app/NameValueList.h"

void TNameValueList::Clear()
{
    m_entries.clear();
    m_index.clear();
}

int TNameValueList::IndexOfName(const QString &name) const
{
    return m_index.value(name, -1);
}

QString TNameValueList::Value(const QString &name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? QString() : m_entries.at(index).second;
}

void TNameValueList::SetValue(const QString &name, const QString &value)
{
    const int index = IndexOfName(name);
    if (index >= 0) {
        m_entries[index].second = value;
        return;
    }
    // The new entry's position is the count before the append, which is the index the append gives
    // it.
    m_index.insert(name, Count());
    m_entries.append({name, value});
}

bool TNameValueList::BoolValue(const QString &name) const
{
    const QString text = Value(name).trimmed();
    bool isNumber = false;
    // An integer wins over text: "-1" gives true and "0" false. Any other text is true only when
    // it reads "true".
    const qlonglong number = text.toLongLong(&isNumber);
    if (isNumber)
        return number != 0;
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QStringList TNameValueList::Names() const
{
    QStringList names;
    names.reserve(Count());
    for (const auto &entry : m_entries)
        names << entry.first;
    return names;
}

QStringList TNameValueList::ToLines() const
{
    QStringList lines;
    lines.reserve(Count());
    for (const auto &entry : m_entries)
        lines << entry.first + QLatin1Char('=') + entry.second;
    return lines;
}
