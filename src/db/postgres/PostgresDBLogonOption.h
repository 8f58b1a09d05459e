#pragma once

#include "db/DBLogonOption.h"

// Logon settings of a PostgreSQL server: host, port (5432 unless given),
// database, user and password.
class TPostgresDBLogonOption : public TDBLogonOption
{
public:
    QString Server; // host name or address
    QString Port = DefaultPort();
    QString Database;
    QString Username;

    static QString DefaultPort() { return QStringLiteral("5432"); }

    QString GetDBType() const override;
    bool Validate() override;
    // Profile values and ini keys "Server", "Port" (5432 when blank),
    // "Database", "Username"; parameters postgres_server/server,
    // postgres_port/port (5432 when none is given),
    // postgres_database/database, postgres_username/username,
    // postgres_password/password.
    const TLogonFields &LogonFields() const override;
    // Raises for a port that is not a number from 1 to 65535.
    void AssignToConnection(TDbConnection &connection) const override;
    // Username@Server:Port:Database.
    QString GetProfileName(const TDbConnection &connection) const override;

};
