#pragma once

#include <QString>

#include <memory>

class TSSHClient;
class TSSHForwardChannel;
class TSSHKeyConfirmation;
class TSSHKeyStorage;

// The SSH tunnel of one database side: logs on to an SSH server and
// forwards a free local port on 127.0.0.1 to DestPort on the SSH server
// host, so the database connection can be pointed at 127.0.0.1:LocalPort.
class TSSHConnection
{
public:
    // Local ports tried, from LocalPort on, before Open gives up.
    static constexpr int PortsToTry = 20;

    TSSHConnection();
    TSSHConnection(const TSSHConnection &) = delete;
    TSSHConnection &operator=(const TSSHConnection &) = delete;
    ~TSSHConnection();

    // Connects and logs on to Host:Port, checks the server's key against
    // the key storage, then listens on the first free port from LocalPort
    // on and keeps that port in LocalPort. Closes a tunnel that is open.
    // Raises AppException; after a failure nothing is left open.
    void Open();
    // Ends all forwarded connections, stops listening and logs off.
    void Close();
    bool IsOpen() const;

    TSSHKeyStorage &KeyStorage() { return *m_keyStorage; }
    // Who is asked about a server key not stored yet; null (the default):
    // the process-wide installed answer. Not owned.
    void SetKeyConfirmation(TSSHKeyConfirmation *confirmation) { m_keyConfirmation = confirmation; }

    QString Host;
    int Port = 0; // 0: the SSH default, 22
    QString UserName;
    QString AuthKind = QStringLiteral("Password");
    QString Password; // the password, or the passphrase of PrivateKeyFile
    QString PrivateKeyFile; // key for logons whose AuthKind is not "Password"
    int LocalPort = 4217;
    int DestPort = 0;
    int TimeoutSeconds = 15;

private:
    void CheckPorts() const;

    std::unique_ptr<TSSHClient> m_client;
    std::unique_ptr<TSSHForwardChannel> m_channel;
    std::unique_ptr<TSSHKeyStorage> m_keyStorage;
    TSSHKeyConfirmation *m_keyConfirmation = nullptr;
};
