#pragma once

class TDbConnection;
class TDBLogonOption;
class TSSHConnection;

// What a logon keeps of its logon dialog. The dialog itself is a window of
// the user-interface layer (class TDBLogonForm, one subclass per kind, found
// by name as role "LogonForm"); it implements this interface so that the
// database layer can own and feed it without any window code.
class IDBLogonForm
{
public:
    virtual ~IDBLogonForm() = default;

    // The tunnel the dialog fills and opens when its profile uses SSH.
    virtual void SetTunnel(TSSHConnection *tunnel) = 0;
    // The option the dialog loads from and saves to profiles.
    virtual void SetLogonOption(TDBLogonOption *option) = 0;
    // The connection the dialog connects; the dialog then refreshes its list
    // of recent profiles.
    virtual void SetConnection(TDbConnection *connection) = 0;
};
