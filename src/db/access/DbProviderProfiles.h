#pragma once

#include "db/access/DbProviderProfile.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The providers of the process, found by name or by the ODBC driver library
// they ship as. The built-in providers are registered on first use of
// instance(); a further provider registers its profile and needs no edit of
// the shared code.
class TDbProviderProfiles
{
public:
    static TDbProviderProfiles &instance();

    // Replaces a profile of the same name.
    void registerProfile(std::unique_ptr<TDbProviderProfile> profile);
    // By name or another spelling, without case; nullptr when unknown.
    const TDbProviderProfile *find(const QString &provider) const;
    // The profile whose ODBC driver library has that file name; nullptr when none.
    const TDbProviderProfile *forDriverFile(const QString &driverFile) const;
    // Canonical names in the order of registration.
    QStringList names() const;

private:
    TDbProviderProfiles() = default;

    std::vector<std::unique_ptr<TDbProviderProfile>> m_profiles;
};

// The built-in providers; BuiltinProviderProfiles.cpp lists them.
void RegisterBuiltinProviderProfiles(TDbProviderProfiles &profiles);
