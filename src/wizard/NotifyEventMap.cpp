/*
 * Stores event handlers under string keys in a vector that is searched linearly, so entries keep
 * the order they were added in. Each key occurs at most once because Add replaces an existing
 * entry in place.
 */
#include "wizard/NotifyEventMap.h"

#include "app/AppException.h"

void TNotifyEventMap::Add(const QString &key, TNotifyEvent handler)
{
    for (auto &entry : m_entries) {
        // Keys compare exactly and case-sensitively with QString equality.
        if (entry.first == key) {
            entry.second = std::make_unique<TNotifyEventWrapper>(std::move(handler));
            return;
        }
    }
    // A new key goes to the end, after every key added earlier.
    m_entries.emplace_back(key, std::make_unique<TNotifyEventWrapper>(std::move(handler)));
}

TNotifyEvent TNotifyEventMap::Find(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return entry.second->Handler();
    }
    throw AppException(QStringLiteral("TNotifyEventMap: no event saved under '%1'.").arg(key));
}

bool TNotifyEventMap::Contains(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return true;
    }
    return false;
}
