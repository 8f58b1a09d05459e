/*
 * Supplies the answers of a plain ODBC provider, which a provider profile keeps unless it
 * overrides them, and two static helpers that profiles use to build their connection-string pairs.
 */
#include "db/access/DbProviderProfile.h"

#include "db/access/DbConnectionSettings.h"
#include "db/access/DbProviderMap.h"

QStringList TDbProviderProfile::otherSpellings() const
{
    return {};
}

QString TDbProviderProfile::accessDriver() const
{
    return QStringLiteral("odbc");
}

QString TDbProviderProfile::defaultOdbcDriver() const
{
    return QString();
}

QString TDbProviderProfile::connectStringStart(const QString &odbcDriver, const TDbConnectionSettings &) const
{
    // The driver name always goes in braces: "PostgreSQL Unicode" gives DRIVER={PostgreSQL
    // Unicode};.
    return QStringLiteral("DRIVER=") + QLatin1Char('{') + odbcDriver + QStringLiteral("};");
}

void TDbProviderProfile::appendConnectPairs(QString &, const TDbConnectionSettings &) const {}

QString TDbProviderProfile::installHint() const
{
    return QStringLiteral("Install the driver");
}

bool TDbProviderProfile::servesDriverFile(const QString &) const
{
    return false;
}

QString TDbProviderProfile::streamingConnectPairs(int) const
{
    return QString();
}

void TDbProviderProfile::adoptSessionOf(TDbConnection &, TDbConnection &) const {}

TDbArrayProfile TDbProviderProfile::arrayProfile() const
{
    return arrayProfileOfUnknownDriver();
}

TDbArrayProfile TDbProviderProfile::arrayProfileOfUnknownDriver()
{
    // Without real arrays each row runs on its own, so the profile records per-row statuses and
    // that a failing row leaves the rows before it in place.
    TDbArrayProfile profile;
    profile.realArrays = false;
    profile.statusKind = TDbArrayProfile::skPerRow;
    profile.failureKeepsEarlierRows = true;
    return profile;
}

void TDbProviderProfile::appendPair(QString &text, const QString &key, const QString &value)
{
    // Skipping empty values lets an unset setting leave no key behind: appendPair(text, "PORT",
    // portText(0)) adds nothing, since portText(0) is empty.
    if (value.isEmpty())
        return;
    text += key + QLatin1Char('=') + TDbProviderMap::quoteOdbcValue(value) + QLatin1Char(';');
}

QString TDbProviderProfile::portText(int port)
{
    return port > 0 ? QString::number(port) : QString();
}
