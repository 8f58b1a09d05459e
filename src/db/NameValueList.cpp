/*
 * Keeps the entries in a vector for their order and a hash from case-folded name to vector index
 * for lookup. Any change that moves positions must rebuild the hash, or lookups would return the
 * wrong entry. Reads and the line exports follow the vector order.
 */
#include "db/NameValueList.h"

int TNameValueList::IndexOfName(const QString &name) const
{
    return m_index.value(Key(name), -1);
}

QString TNameValueList::Value(const QString &name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? QString() : m_entries[index].second;
}

void TNameValueList::SetValue(const QString &name, const QString &value)
{
    const int index = IndexOfName(name);
    if (index >= 0) {
        m_entries[index].second = value;
        return;
    }
    // Count() taken before emplace_back is the new entry's index: with 3 entries, the new one
    // lands at 3.
    m_index.insert(Key(name), Count());
    m_entries.emplace_back(name, value);
}

bool TNameValueList::BoolValue(const QString &name) const
{
    return FlagTextToBool(Value(name));
}

bool TNameValueList::Remove(const QString &name)
{
    const int index = IndexOfName(name);
    if (index < 0)
        return false;
    m_entries.erase(m_entries.begin() + index);
    // The erase shifts every later entry down by one, so the hashed indexes past it are stale
    // until the rebuild.
    RebuildIndex();
    return true;
}

void TNameValueList::Clear()
{
    m_entries.clear();
    m_index.clear();
}

QStringList TNameValueList::Names() const
{
    QStringList names;
    names.reserve(Count());
    for (const auto &entry : m_entries)
        names.append(entry.first);
    return names;
}

QStringList TNameValueList::Values() const
{
    QStringList values;
    values.reserve(Count());
    for (const auto &entry : m_entries)
        values.append(entry.second);
    return values;
}

QStringList TNameValueList::Lines() const
{
    QStringList lines;
    lines.reserve(Count());
    for (const auto &entry : m_entries)
        lines.append(entry.first + QLatin1Char('=') + entry.second);
    return lines;
}

QString TNameValueList::Text() const
{
    return Lines().join(QStringLiteral("\r\n"));
}

TNameValueList TNameValueList::FromLines(const QStringList &lines)
{
    TNameValueList list;
    for (const QString &line : lines) {
        // Each line splits at its first "=": "a=b=c" gives name "a" and value "b=c". A repeated
        // name keeps its first position and takes the last value, because SetValue replaces in
        // place.
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at < 0)
            list.SetValue(line, QString());
        else
            list.SetValue(line.left(at), line.mid(at + 1));
    }
    return list;
}

void TNameValueList::RebuildIndex()
{
    m_index.clear();
    for (int i = 0; i < Count(); ++i)
        m_index.insert(Key(m_entries[i].first), i);
}

bool FlagTextToBool(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool isNumber = false;
    const qlonglong number = trimmed.toLongLong(&isNumber);
    // A number converts by value ("-1" is true, "0" is false); any other text, including "false"
    // and empty, is false.
    return isNumber && number != 0;
}
