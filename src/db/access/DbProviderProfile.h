#pragma once

#include "db/access/DbArrayProfile.h"

#include <QString>
#include <QStringList>

class TDbConnection;
struct TDbConnectionSettings;

// What sets one provider ("DB2", "PostgreSQL", ...) apart in the access
// layer: the access-layer driver that serves it, the ODBC driver it is
// registered under by default, its part of the ODBC connection string, the
// ODBC driver library it ships as with that library's array behaviour, and
// how to install that library. Each provider is a class of its own,
// registered in TDbProviderProfiles; the answers here are those of a plain
// ODBC provider.
class TDbProviderProfile
{
public:
    virtual ~TDbProviderProfile() = default;

    // The canonical provider name ("PostgreSQL").
    virtual QString name() const = 0;
    // Further names, in lower case, that mean this provider ("postgres").
    virtual QStringList otherSpellings() const;
    // The access-layer driver: "odbc" unless the provider has its own.
    virtual QString accessDriver() const;
    // Empty when the provider has no ODBC driver of its own.
    virtual QString defaultOdbcDriver() const;
    // The opening of the connection string: the ODBC driver by name.
    virtual QString connectStringStart(const QString &odbcDriver, const TDbConnectionSettings &settings) const;
    // The provider's keys after the opening (UID and PWD follow).
    virtual void appendConnectPairs(QString &text, const TDbConnectionSettings &settings) const;
    // The advice shown when its ODBC driver is not installed.
    virtual QString installHint() const;
    // Whether the ODBC driver library of that file name (lower case, as the
    // driver manager reports it) is this provider's.
    virtual bool servesDriverFile(const QString &lowerFileName) const;
    // How that library executes parameter arrays.
    virtual TDbArrayProfile arrayProfile() const;
    // One execute per row: slow but always truthful.
    static TDbArrayProfile arrayProfileOfUnknownDriver();

    // Pairs added to the connection string of a connection of its own for
    // large reads, so that the driver streams a result fetchRows at a time
    // from a server-side cursor instead of holding all of it. Empty when the
    // logon's connection streams already (large reads then go through it).
    virtual QString streamingConnectPairs(int fetchRows) const;
    // Gives such a connection of its own the logon's session state that a
    // query text relies on to find its tables.
    virtual void adoptSessionOf(TDbConnection &logon, TDbConnection &own) const;

    // key=value; with the value quoted where needed; nothing for an empty value.
    static void appendPair(QString &text, const QString &key, const QString &value);
    // Empty for no port.
    static QString portText(int port);
};
