/*
 * Gives the destination column group equality by type alone and guarded access to the entry list
 * that its owner shares with it.
 */
#include "session/ItemMapDestColumnOptions.h"

#include "app/AppException.h"

#include <typeinfo>

bool TItemMapDestColumnOptions::Equals(const TDataConvertModel &other) const
{
    return typeid(other) == typeid(*this);
}

TItemMapItems &TItemMapDestColumnOptions::RequireItems() const
{
    // Throws when no list was attached.
    if (!m_items)
        throw AppException(QStringLiteral("TItemMapDestColumnOptions: no item list to work on."));
    return *m_items;
}
