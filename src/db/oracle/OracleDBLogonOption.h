#pragma once

#include "db/DBLogonOption.h"

// Logon settings of the Oracle target.
class TOracleDBLogonOption : public TDBLogonOption
{
public:
    QString Username;
    QString Protocol; // "OCI Connect" or "TCP/IP Connect"
    QString Server; // host name or address
    QString Port; // decimal text
    QString Database; // TNS alias (OCI), SID or service name (TCP/IP)
    QString Mode; // "Normal", "SYSDBA", "SYSOPER"; compared without case

    QString GetDBType() const override;
    bool Validate() override;
    // Server:Port:Database, or Database alone for "OCI Connect" and when no
    // server is given (an alias or a whole spec from the command line).
    QString GetDatabaseSpec() const;
    // Profile values and ini keys "Username", "Protocol", "Server", "Port"
    // (ini default "1521"), "Database", "Mode"; parameters
    // oracle_username/username, oracle_password/password,
    // oracle_database/database (may be a whole host:port:SID spec; written
    // as GetDatabaseSpec), oracle_mode/mode, oracle_unicode/unicode.
    // Protocol, Server and Port are no parameters.
    const TLogonFields &LogonFields() const override;
    // Server := the database spec (or Database when that already is a full
    // spec); a spec with host and port turns the option "Direct" on.
    // "UseUnicode", "CharLength" and "ConnectMode" follow the settings.
    void AssignToConnection(TDbConnection &connection) const override;

private:
    QString ConnectMode() const;
};
