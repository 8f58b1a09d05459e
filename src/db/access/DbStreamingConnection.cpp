/*
 * Builds a second connection for a large read by copying the logon's properties and provider
 * options and appending the provider's streaming pairs to its connect string. Null tells the
 * caller to read on the logon itself.
 */
#include "db/access/DbStreamingConnection.h"

#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbProviderProfiles.h"

std::unique_ptr<TDbConnection> TDbStreamingConnection::Open(TDbConnection &logon, int fetchRows)
{
    if (!logon.connected() || logon.inTransaction())
        return nullptr;
    const TDbProviderProfile *profile = TDbProviderProfiles::instance().find(logon.providerName());
    const QString pairs = profile ? profile->streamingConnectPairs(fetchRows) : QString();
    // An empty answer also covers a missing profile, so profile is non-null from here on, which
    // the adoptSessionOf call relies on.
    if (pairs.isEmpty())
        return nullptr;
    QString text = TDbProviderMap::instance().requestFor(logon.settings()).connectString;
    if (text.isEmpty())
        return nullptr;
    // Terminates the last pair so the appended pairs parse as pairs of their own.
    if (!text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');

    auto own = std::make_unique<TDbConnection>();
    own->setProviderName(logon.providerName());
    own->setServer(logon.server());
    own->setPort(logon.port());
    own->setDatabase(logon.database());
    own->setUsername(logon.username());
    own->setPassword(logon.password());
    const auto &options = logon.settings().specificOptions;
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        own->setSpecificOption(it.key(), it.value());
    own->setConnectString(text + pairs);
    own->open();
    profile->adoptSessionOf(logon, *own);
    return own;
}
