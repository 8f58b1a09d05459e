/*
 * Turns connection settings into a driver connect request, using the provider profiles to
 * canonicalise provider names and choose the access driver. A singleton keeps one ODBC driver name
 * per provider. These names come from each profile's default and can be overridden by
 * setOdbcDriverName or by an INI file's ODBC section. For ODBC, requestFor builds the connect
 * string from the profile unless the settings already carry one.
 */
#include "db/access/DbProviderMap.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "db/access/DbConnectionSettings.h"
#include "db/access/DbDriverRegistry.h"
#include "db/access/DbProviderProfiles.h"

#include <QStringList>

namespace {

const TDbProviderProfile &RequireProfile(const QString &provider)
{
    const TDbProviderProfile *profile = TDbProviderProfiles::instance().find(provider);
    if (!profile)
        throw AppException(QStringLiteral("Unknown database provider \"%1\"").arg(provider));
    return *profile;
}

} // namespace

TDbProviderMap::TDbProviderMap()
{
    const TDbProviderProfiles &profiles = TDbProviderProfiles::instance();
    for (const QString &provider : profiles.names()) {
        // Profiles without a default ODBC driver get no entry, which also keeps
        // loadOdbcDriverNames from adding one for them.
        const QString odbcDriver = profiles.find(provider)->defaultOdbcDriver();
        if (!odbcDriver.isEmpty())
            m_odbcDrivers.insert(provider, odbcDriver);
    }
}

TDbProviderMap &TDbProviderMap::instance()
{
    // The map is built on first use, when its constructor reads the profiles.
    static TDbProviderMap map;
    return map;
}

void TDbProviderMap::setOdbcDriverName(const QString &provider, const QString &odbcDriver)
{
    // Setting and reading both go through canonicalProvider, so they meet at the same key. A
    // provider with no profile is stored under its trimmed name.
    m_odbcDrivers.insert(canonicalProvider(provider), odbcDriver);
}

QString TDbProviderMap::odbcDriverName(const QString &provider) const
{
    // Gives an empty string for a provider with no entry.
    return m_odbcDrivers.value(canonicalProvider(provider));
}

void TDbProviderMap::loadOdbcDriverNames(const QMap<QString, QString> &keys)
{
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QString key = it.key().trimmed();
        if (!key.endsWith(QLatin1String("Driver"), Qt::CaseInsensitive) || it.value().trimmed().isEmpty())
            continue;
        // The six letters of "Driver" are cut off to leave the provider, so a key "XDriver" names
        // provider "X". Only providers that already have an entry are updated, so the file cannot
        // add providers.
        const QString provider = canonicalProvider(key.chopped(6));
        if (m_odbcDrivers.contains(provider))
            m_odbcDrivers.insert(provider, it.value().trimmed());
    }
}

void TDbProviderMap::loadOdbcDriverNames(const QString &iniFile)
{
    // Every key of the ODBC section is collected with its value, then filtered by the map
    // overload.
    const TMyIniFile ini(iniFile);
    const QString section = QStringLiteral("ODBC");
    QMap<QString, QString> keys;
    for (const QString &key : ini.ReadSection(section))
        keys.insert(key, ini.ReadString(section, key, QString()));
    loadOdbcDriverNames(keys);
}

QString TDbProviderMap::canonicalProvider(const QString &provider)
{
    const TDbProviderProfile *profile = TDbProviderProfiles::instance().find(provider);
    return profile ? profile->name() : provider.trimmed();
}

QString TDbProviderMap::driverFor(const QString &provider) const
{
    const TDbProviderProfile *profile = TDbProviderProfiles::instance().find(provider);
    // A profile's access driver comes first. Otherwise a registered driver named like the provider
    // serves it under the lower-cased name. Any other name throws, listing the known profiles.
    if (profile)
        return profile->accessDriver();
    const QString canonical = provider.trimmed();
    // A further driver registered under the provider's own name serves it.
    if (TDbDriverRegistry::instance().contains(canonical))
        return canonical.toLower();
    throw AppException(QStringLiteral("Unknown database provider \"%1\" (known: %2, or the name of a registered driver)")
                           .arg(provider, TDbProviderProfiles::instance().names().join(QStringLiteral(", "))));
}

QString TDbProviderMap::quoteOdbcValue(const QString &value)
{
    // Values with ;, {, } or =, or with leading or trailing whitespace, are wrapped in braces with
    // each } doubled. For example, a;b} becomes {a;b}}}.
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{'))
        || value.contains(QLatin1Char('}')) || value.contains(QLatin1Char('='))
        || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsBraces)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

TDbConnectRequest TDbProviderMap::requestFor(const TDbConnectionSettings &settings) const
{
    const QString provider = canonicalProvider(settings.providerName);
    const QString driver = driverFor(provider); // rejects unknown providers
    TDbConnectRequest request;
    request.providerName = provider;
    request.database = settings.database;
    request.username = settings.username;
    request.password = settings.password;
    for (auto it = settings.specificOptions.cbegin(); it != settings.specificOptions.cend(); ++it)
        request.options.insert(it.key().toLower(), it.value());
    // Only the ODBC driver takes a connect string; other drivers get the request as it is.
    if (driver != QLatin1String("odbc"))
        return request;

    // A non-blank connect string in the settings is passed through unchanged, without the driver
    // name or the profile's pairs.
    if (!settings.connectString.trimmed().isEmpty()) {
        request.connectString = settings.connectString;
        return request;
    }
    QString &text = request.connectString;
    // The string is the profile's start with the ODBC driver name, then the profile's own pairs,
    // then UID and PWD.
    const TDbProviderProfile &profile = RequireProfile(provider);
    text = profile.connectStringStart(odbcDriverName(provider), settings);
    profile.appendConnectPairs(text, settings);
    TDbProviderProfile::appendPair(text, QStringLiteral("UID"), settings.username);
    TDbProviderProfile::appendPair(text, QStringLiteral("PWD"), settings.password);
    return request;
}
