#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// An ordered list of names with hashed IndexOf, so that lookups stay fast
// for wide tables. Names are compared with their case unless the list is
// made case-insensitive (catalogs may hold quoted names that differ only in
// case). A name may occur more than once; IndexOf finds the first.
class TNameList
{
public:
    explicit TNameList(Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) : m_sensitivity(sensitivity) {}

    int Count() const { return static_cast<int>(m_names.size()); }
    bool IsEmpty() const { return m_names.isEmpty(); }
    const QString &At(int index) const { return m_names.at(index); }
    const QStringList &Items() const { return m_names; }

    // First position of the name, -1 when absent.
    int IndexOf(const QString &name) const { return m_index.value(Key(name), -1); }
    bool Contains(const QString &name) const { return m_index.contains(Key(name)); }

    void Append(const QString &name);
    void Assign(const QStringList &names);
    void Clear();

    QStringList::const_iterator begin() const { return m_names.begin(); }
    QStringList::const_iterator end() const { return m_names.end(); }

private:
    QString Key(const QString &name) const { return m_sensitivity == Qt::CaseSensitive ? name : name.toCaseFolded(); }

    Qt::CaseSensitivity m_sensitivity;
    QStringList m_names;
    QHash<QString, int> m_index;
};
