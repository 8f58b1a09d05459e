/*
 * Holds the process's drivers in a map keyed by lower-cased name, filled with the built-in drivers
 * on first use.
 */
#include "db/access/DbDriverRegistry.h"

#include "app/AppException.h"
#include "db/access/BuiltinDrivers.h"

TDbDriverRegistry &TDbDriverRegistry::instance()
{
    // Function-local static: built once, thread-safe since C++11, with the built-in drivers
    // registered before the first lookup.
    static TDbDriverRegistry registry = [] {
        TDbDriverRegistry created;
        RegisterBuiltinDrivers(created);
        return created;
    }();
    return registry;
}

void TDbDriverRegistry::registerDriver(std::unique_ptr<TDbDriver> driver)
{
    if (!driver)
        throw AppException(QStringLiteral("Cannot register an empty database driver"));
    // Lower-casing makes lookup case-insensitive and lets a second driver of the same name replace
    // the first.
    const QString key = driver->name().toLower();
    m_drivers[key] = std::move(driver);
}

TDbDriver &TDbDriverRegistry::driver(const QString &name) const
{
    // The error lists the registered names.
    const auto it = m_drivers.find(name.toLower());
    if (it == m_drivers.end())
        throw AppException(QStringLiteral("Database driver \"%1\" is not registered (registered: %2)")
                               .arg(name, names().join(QStringLiteral(", "))));
    return *it->second;
}

bool TDbDriverRegistry::contains(const QString &name) const
{
    return m_drivers.count(name.toLower()) > 0;
}

QStringList TDbDriverRegistry::names() const
{
    QStringList result;
    for (const auto &entry : m_drivers)
        result << entry.first;
    return result;
}
