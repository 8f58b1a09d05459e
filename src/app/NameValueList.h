#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An ordered list of name=value entries with a hashed lookup by name, for
// descriptions that map column or index names to texts. Names are compared
// with their case: catalogs may hold two quoted columns that differ only in
// case, and folding them together would lose one.
class TNameValueList
{
public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    void Clear();

    const QString &Name(int index) const { return m_entries.at(index).first; }
    const QString &ValueAt(int index) const { return m_entries.at(index).second; }
    int IndexOfName(const QString &name) const;
    bool Contains(const QString &name) const { return m_index.contains(name); }

    // Empty text for a name that is not in the list.
    QString Value(const QString &name) const;
    // Replaces the value of an existing entry in place, else appends one.
    void SetValue(const QString &name, const QString &value);
    // Flag entries: "true" in any case or a non-zero integer ("-1") is set;
    // "0", "false", unconvertible text and a missing entry are not.
    bool BoolValue(const QString &name) const;

    QStringList Names() const;
    // "name=value" per entry, in list order.
    QStringList ToLines() const;

    bool operator==(const TNameValueList &other) const { return m_entries == other.m_entries; }

private:
    QList<QPair<QString, QString>> m_entries;
    QHash<QString, int> m_index;
};
