#pragma once

#include <QString>

#include <libssh/libssh.h>

class TSSHKeyConfirmation;

// Who logs on to which SSH server, and how.
struct TSSHLogonSettings
{
    QString Host;
    int Port = 22;
    QString UserName;
    // "Password" logs on with Password; anything else with a key: the
    // private key file when one is given (Password then unlocks it), else
    // the user's SSH agent and default keys.
    QString AuthKind = QStringLiteral("Password");
    QString Password;
    QString PrivateKeyFile;
    int TimeoutSeconds = 15;
};

// One logged-on SSH session. Not thread-safe: after Connect the session may
// be handed to one other thread, and must not be touched here until that
// thread is done with it.
class TSSHClient
{
public:
    TSSHClient() = default;
    TSSHClient(const TSSHClient &) = delete;
    TSSHClient &operator=(const TSSHClient &) = delete;
    ~TSSHClient();

    // Connects, checks the server's key against the known-hosts file (asking
    // the confirmation about a key not stored yet) and logs on. Raises
    // AppException and leaves the client disconnected on any failure.
    void Connect(const TSSHLogonSettings &settings, const QString &knownHostsFile,
                 TSSHKeyConfirmation &confirmation);
    void Disconnect();

    bool IsConnected() const { return m_session != nullptr; }
    ssh_session Session() const { return m_session; }

private:
    void ApplyOptions(const TSSHLogonSettings &settings, const QString &knownHostsFile);
    void SetOption(ssh_options_e option, const void *value, const QString &what);
    void CheckServerKey(const TSSHLogonSettings &settings, const QString &knownHostsFile,
                        TSSHKeyConfirmation &confirmation);
    void ConfirmAndStoreKey(const TSSHLogonSettings &settings, const QString &knownHostsFile,
                            TSSHKeyConfirmation &confirmation);
    void Authenticate(const TSSHLogonSettings &settings);
    int AuthenticateWithKey(const TSSHLogonSettings &settings);
    QString LibraryError() const;

    ssh_session m_session = nullptr;
};
