#pragma once

#include "db/DBLogonOption.h"

// Logon settings of the DB2 source.
class TDB2DBLogonOption : public TDBLogonOption
{
public:
    QString Username;
    QString Database; // database name or cataloged alias
    QString Protocol; // "TCPIP" or "Standard"
    QString Hostname;
    QString Port; // decimal text

    QString GetDBType() const override;
    bool Validate() override;
    // Profile values and ini keys "Hostname", "Port" (ini default "50000"),
    // "Username", "Database" (older profiles: "Server"), "Protocol";
    // parameters db2_username/username, db2_password/password,
    // db2_server/server, db2_protocol/protocol, db2_hostname/hostname,
    // db2_port/port and db2_unicode; Protocol "Standard" when none is given.
    const TLogonFields &LogonFields() const override;
    // Server := Hostname, Port := Port as an integer (raises for text that is
    // not one), Database, Username, Password, option "UseUnicode".
    void AssignToConnection(TDbConnection &connection) const override;
    // Username@Hostname:Port:Database, or Username@Database for the
    // "Standard" protocol; the connection is not consulted.
    QString GetProfileName(const TDbConnection &connection) const override;

};
