#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// An ordered name=value list with hashed lookup. Names are compared without
// case and are unique: setting a name that is present replaces its value in
// place. Table descriptions, dictionaries and structures use it for their
// per-column and per-index entries.
class TNameValueList
{
public:
    TNameValueList() = default;

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    const QString &NameAt(int index) const { return m_entries.at(index).first; }
    const QString &ValueAt(int index) const { return m_entries.at(index).second; }
    void SetValueAt(int index, const QString &value) { m_entries.at(index).second = value; }

    // -1 when the name is absent.
    int IndexOfName(const QString &name) const;
    bool Contains(const QString &name) const { return IndexOfName(name) >= 0; }

    // Empty text when the name is absent.
    QString Value(const QString &name) const;
    void SetValue(const QString &name, const QString &value);
    // "-1"/"0", "true"/"false" in any case, any integer (non-zero is true);
    // false for a missing or unconvertible entry.
    bool BoolValue(const QString &name) const;

    bool Remove(const QString &name);
    void Clear();

    QStringList Names() const;
    QStringList Values() const;
    // "name=value" per entry, in list order.
    QStringList Lines() const;
    // The lines joined by CR LF, as written to logs.
    QString Text() const;

    // Each line split at its first "="; a line without one is a name with an
    // empty value.
    static TNameValueList FromLines(const QStringList &lines);

    bool operator==(const TNameValueList &other) const { return m_entries == other.m_entries; }

private:
    static QString Key(const QString &name) { return name.toCaseFolded(); }
    void RebuildIndex();

    std::vector<std::pair<QString, QString>> m_entries;
    QHash<QString, int> m_index;
};

// The text-to-boolean conversion of flag lists: see TNameValueList::BoolValue.
bool FlagTextToBool(const QString &text);
