#pragma once

#include "db/access/DbDriver.h"

#include <QStringList>
#include <map>
#include <memory>

// The drivers of the process, found by name (case-insensitive). The built-in
// drivers are registered on first use of instance(), by explicit call.
class TDbDriverRegistry
{
public:
    static TDbDriverRegistry &instance();

    // Replaces a driver of the same name.
    void registerDriver(std::unique_ptr<TDbDriver> driver);
    // Throws when no driver of that name is registered.
    TDbDriver &driver(const QString &name) const;
    bool contains(const QString &name) const;
    QStringList names() const;

    TDbDriverRegistry(TDbDriverRegistry &&) = default;

private:
    TDbDriverRegistry() = default;

    std::map<QString, std::unique_ptr<TDbDriver>> m_drivers;
};
