#pragma once

#include "db/access/DbArrayProfile.h"
#include "db/access/DbConnectionSettings.h"
#include "db/access/DbDriverConnection.h"

#include <QString>
#include <memory>
#include <set>

// A database connection: properties, open/close, explicit transactions.
// The connection object is reused: changing properties and opening again
// reconnects. Queries and metadata objects refer to it and must not outlive it.
class TDbConnection
{
public:
    TDbConnection();
    // Virtual: the program's connection class derives from this one and may
    // be destroyed through a pointer to it.
    virtual ~TDbConnection();
    TDbConnection(const TDbConnection &) = delete;
    TDbConnection &operator=(const TDbConnection &) = delete;

    void setProviderName(const QString &value) { m_settings.providerName = value; }
    const QString &providerName() const { return m_settings.providerName; }
    void setServer(const QString &value) { m_settings.server = value; }
    const QString &server() const { return m_settings.server; }
    void setPort(int value) { m_settings.port = value; }
    int port() const { return m_settings.port; }
    void setDatabase(const QString &value) { m_settings.database = value; }
    const QString &database() const { return m_settings.database; }
    void setUsername(const QString &value) { m_settings.username = value; }
    const QString &username() const { return m_settings.username; }
    void setPassword(const QString &value) { m_settings.password = value; }
    const QString &password() const { return m_settings.password; }
    void setConnectString(const QString &value) { m_settings.connectString = value; }
    const QString &connectString() const { return m_settings.connectString; }
    // Login prompts are never shown; kept so logons can state it.
    void setLoginPrompt(bool value) { m_loginPrompt = value; }
    bool loginPrompt() const { return m_loginPrompt; }

    // Specific options: names without regard to case; an absent option is empty.
    void setSpecificOption(const QString &name, const QString &value);
    QString specificOption(const QString &name) const;
    bool hasSpecificOption(const QString &name) const;

    const TDbConnectionSettings &settings() const { return m_settings; }

    // Opens with the current properties (closing first when open).
    void open();
    void close();
    bool connected() const;
    QString serverVersion();

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    TDbArrayProfile arrayProfile() const;
    // See TDbDriverConnection::sendsStreamsInPieces.
    bool sendsStreamsInPieces() const;

    // For queries and metadata of this connection; throws when not connected.
    TDbDriverConnection &driverConnection();
    // Queries call this when a driver call failed: a lost link closes the
    // connection so that connected() tells the truth.
    void noteFailure(const class DbException &error);
    // Queries attach while they hold a driver statement; close() makes them
    // release it before the driver connection goes away.
    void attach(class TDbQuery *query);
    void detach(class TDbQuery *query);

private:
    void requireConnected(const char *operation) const;

    TDbConnectionSettings m_settings;
    std::unique_ptr<TDbDriverConnection> m_driverConnection;
    bool m_loginPrompt = false;
    bool m_inTransaction = false;
    std::set<class TDbQuery *> m_queries;
};
