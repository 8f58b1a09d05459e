#pragma once

#include "db/LogonOption.h"

#include <memory>

class TDbConnection;
class TSSHConnection;
class TSSHConnectionOption;
struct TLogonFields;

// A logon option of a database kind: adds the unicode switch and the SSH
// tunnel settings, and configures the kind's connection.
class TDBLogonOption : public TLogonOption
{
public:
    TDBLogonOption();
    ~TDBLogonOption() override;

    QString UseUnicode; // "True"/"False" (any form TextToBool accepts)
    bool UseSSH = false;
    std::unique_ptr<TSSHConnectionOption> SSHOption;

    QString GetListKey() const override;
    // "DBType: <kind>, UseSSH: -1|0, UseUnicode: <UseUnicode>"
    QString GetDescription() const override;
    // The declared parameters (LogonFields().Params), read and written in
    // their order.
    void LoadFromParams(const QStringList &params) override;
    QString GetCmdLineParams() const override;

    // The kind's own settings: their registry values, ini keys and
    // command-line parameters. None here.
    virtual const TLogonFields &LogonFields() const;

    // The kind name: "DB2", "Oracle".
    virtual QString GetDBType() const = 0;
    // Sets the connection's properties and specific options for this kind.
    virtual void AssignToConnection(TDbConnection &connection) const = 0;
    // Copies the SSH settings into the tunnel, then AssignToConnection.
    virtual void AssignToConnectionAndTunnel(TDbConnection &connection, TSSHConnection &tunnel) const;
    // The side this logon serves, for kinds whose rules differ between a
    // source and a target (a source file must exist); nothing here. Logons
    // from a "SourceDB"/"TargetDB" section learn it from the section name
    // (ReadIniKeys).
    virtual void SetSourceSide(bool) {}
    // Hooks around the connection's life; nothing here.
    virtual void ConnectionCreated(TDbConnection &connection);
    virtual void AfterLogon(TDbConnection &connection);
    // The name the profile is saved under after a successful logon: the
    // connection's display text here.
    virtual QString GetProfileName(const TDbConnection &connection) const;

protected:
    void ReadRegistryValues(TRegistry &registry) override;
    void WriteRegistryValues(TRegistry &registry) const override;
    void ReadIniKeys(const TMyIniFile &ini, const QString &section) override;
    void WriteIniKeys(TMyIniFile &ini, const QString &section) const override;
};
