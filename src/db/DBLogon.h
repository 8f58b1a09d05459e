#pragma once

#include "app/Object.h"

#include <QString>
#include <QStringList>
#include <memory>

class IDBLogonForm;
class TDBLogonOption;
class TSSHConnection;
class TUniConnection;
class TUniProvider;

// Everything needed to reach one database side: the kind's provider, the
// connection (reused for every logon of the side), the SSH tunnel, the logon
// option and the logon dialog. Logs on from an ini section or command-line
// parameters, checks the connection before a session runs, and logs off.
class TDBLogon : public TObject
{
public:
    // Creates the provider, the connection, the tunnel and the logon option
    // of the kind; a kind whose classes are not registered raises the
    // name-based creation's error and nothing is kept.
    explicit TDBLogon(const QString &kindName);
    ~TDBLogon() override;
    TDBLogon(const TDBLogon &) = delete;
    TDBLogon &operator=(const TDBLogon &) = delete;

    const QString &GetKindName() const { return m_kindName; }
    TUniProvider &GetProvider() const { return *m_provider; }
    TUniConnection &GetConnection() const { return *m_connection; }
    TSSHConnection &GetTunnel() const { return *m_tunnel; }
    TDBLogonOption *GetLogonOption() const { return m_logonOption.get(); }

    // The kind's logon dialog, handed the connection. The dialog is created
    // on first use, not with the logon: the unattended run has no windows,
    // and a program without the dialog's class still logs on by ini or
    // parameters. Raises the name-based creation's error when the kind has
    // no dialog class.
    IDBLogonForm *GetLogonForm();

    // Loads the option from the section, configures the connection (and the
    // tunnel when the option uses SSH) and connects. Raises "Can not via ini
    // login database <database>. " + the reason; never answers false for a
    // failed connect.
    bool LogonByIni(const QString &fileName, const QString &section);
    // The same from "name=value" parameters, without a tunnel. Raises "Can
    // not via cmd login database <database>. " + the reason for a failed
    // connect; a setting the connection cannot take raises its own error.
    bool LogonByParams(const QStringList &params);
    // Runs the kind's test query (or looks at the connected state when the
    // kind has none). When that fails the connection is opened again, and an
    // error doing so is shown to the user. Never raises.
    bool EnsureConnected();
    // Opens the tunnel to the connection's database port and points the
    // connection at the tunnel's local end. The dialog calls it before
    // connecting a profile that uses SSH.
    void ConnectThroughTunnel();
    // Closes the connection, then the tunnel.
    void Disconnect();
    bool IsConnected() const;
    // The option's profile name for the connection, e.g. "user@host:port:db".
    QString GetDisplayName() const;

private:
    // The database named in logon errors: the connection's Database, or its
    // Server where the kind keeps the whole database spec there (Oracle).
    QString DatabaseForMessages() const;
    void Connect(const QString &failurePrefix);
    bool RunTestQuery() const;
    void Reconnect();

    QString m_kindName;
    std::unique_ptr<TUniConnection> m_connection;
    std::unique_ptr<TUniProvider> m_provider;
    std::unique_ptr<TSSHConnection> m_tunnel;
    std::unique_ptr<TDBLogonOption> m_logonOption;
    std::unique_ptr<IDBLogonForm> m_logonForm;
};
