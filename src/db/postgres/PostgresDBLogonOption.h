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
    // postgres_server/server, postgres_port/port, postgres_database/database,
    // postgres_username/username, postgres_password/password; the port is
    // 5432 when none is given.
    void LoadFromParams(const QStringList &params) override;
    QString GetCmdLineParams() const override;
    // Raises for a port that is not a number from 1 to 65535.
    void AssignToConnection(TDbConnection &connection) const override;
    // Username@Server:Port:Database.
    QString GetProfileName(const TDbConnection &connection) const override;

protected:
    void ReadRegistryValues(TRegistry &registry) override;
    void WriteRegistryValues(TRegistry &registry) const override;
    void ReadIniKeys(const TMyIniFile &ini, const QString &section) override;
    void WriteIniKeys(TMyIniFile &ini, const QString &section) const override;
};
