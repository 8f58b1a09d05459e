/*
 * Gives the source column group equality by type alone and guarded access to the shared entry
 * list. Through that access it replaces the whole list from names and lists the source names back.
 */
#include "session/ItemMapSourceColumnOptions.h"

#include "app/AppException.h"

#include <typeinfo>

bool TItemMapSourceColumnOptions::Equals(const TDataConvertModel &other) const
{
    return typeid(other) == typeid(*this);
}

TItemMapItems &TItemMapSourceColumnOptions::RequireItems() const
{
    if (!m_items)
        throw AppException(QStringLiteral("TItemMapSourceColumnOptions: no item list to work on."));
    return *m_items;
}

void TItemMapSourceColumnOptions::ReplaceItems(const QStringList &names)
{
    // Throws when no list is attached, before anything is cleared.
    TItemMapItems &items = RequireItems();
    items.clear();
    for (const QString &name : names)
        items.append(TItemMapItem{true, name, QString()});
}

QStringList TItemMapSourceColumnOptions::SourceNames() const
{
    QStringList names;
    for (const TItemMapItem &item : RequireItems())
        names << item.Source;
    return names;
}
