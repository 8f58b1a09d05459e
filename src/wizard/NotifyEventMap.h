#pragma once

#include "wizard/ControlEvents.h"

#include <QString>
#include <memory>
#include <vector>

// One saved event handler.
class TNotifyEventWrapper
{
public:
    explicit TNotifyEventWrapper(TNotifyEvent handler) : m_handler(std::move(handler)) {}
    const TNotifyEvent &Handler() const { return m_handler; }

private:
    TNotifyEvent m_handler;
};

// Saved event handlers by key ("cbbConvertRows.OnChange"), in the order
// they were added.
class TNotifyEventMap
{
public:
    // A key saved again replaces its handler: a second save must not leave
    // the older handler to be found first.
    void Add(const QString &key, TNotifyEvent handler);
    // Raises for a key that was never added.
    TNotifyEvent Find(const QString &key) const;
    bool Contains(const QString &key) const;
    int Count() const { return static_cast<int>(m_entries.size()); }

private:
    std::vector<std::pair<QString, std::unique_ptr<TNotifyEventWrapper>>> m_entries;
};
