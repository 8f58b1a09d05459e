/*
 * Holds the process's provider profiles in registration order and looks them up by name, another
 * spelling or ODBC driver library file; the first profile that matches wins.
 */
#include "db/access/DbProviderProfiles.h"

TDbProviderProfiles &TDbProviderProfiles::instance()
{
    // The local static is initialised once, thread-safe under C++11, and the built-ins are
    // registered before any caller gets the registry; the object is never deleted.
    static TDbProviderProfiles *profiles = [] {
        auto *created = new TDbProviderProfiles();
        RegisterBuiltinProviderProfiles(*created);
        return created;
    }();
    return *profiles;
}

void TDbProviderProfiles::registerProfile(std::unique_ptr<TDbProviderProfile> profile)
{
    for (auto &existing : m_profiles) {
        if (existing->name().compare(profile->name(), Qt::CaseInsensitive) == 0) {
            // Replacing in place keeps the old profile's position, so names() and lookups keep
            // their order.
            existing = std::move(profile);
            return;
        }
    }
    m_profiles.push_back(std::move(profile));
}

const TDbProviderProfile *TDbProviderProfiles::find(const QString &provider) const
{
    const QString key = provider.trimmed().toLower();
    if (key.isEmpty())
        return nullptr;
    for (const auto &profile : m_profiles) {
        // otherSpellings() is compared as given, so its entries match only when written in lower
        // case.
        if (profile->name().toLower() == key || profile->otherSpellings().contains(key))
            return profile.get();
    }
    return nullptr;
}

const TDbProviderProfile *TDbProviderProfiles::forDriverFile(const QString &driverFile) const
{
    const QString file = driverFile.toLower();
    for (const auto &profile : m_profiles) {
        if (profile->servesDriverFile(file))
            return profile.get();
    }
    return nullptr;
}

QStringList TDbProviderProfiles::names() const
{
    QStringList names;
    for (const auto &profile : m_profiles)
        names << profile->name();
    return names;
}
