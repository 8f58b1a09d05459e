/*
 * Opens an SSH tunnel: TSSHClient logs on to the SSH server, and TSSHForwardChannel is opened on
 * that session with Host, DestPort and a local port. Both live as long as this object, together
 * with the key storage. Open always closes first and checks the ports, then connects using the
 * storage's known-hosts file and opens the channel. Close stops the channel before the session.
 */
#include "db/ssh/SSHConnection.h"

#include "app/AppException.h"
#include "db/ssh/SSHClient.h"
#include "db/ssh/SSHForwardChannel.h"
#include "db/ssh/SSHKeyConfirmation.h"
#include "db/ssh/SSHKeyStorage.h"

TSSHConnection::TSSHConnection()
    : m_client(std::make_unique<TSSHClient>()),
      m_channel(std::make_unique<TSSHForwardChannel>()),
      m_keyStorage(std::make_unique<TSSHKeyStorage>())
{
}

TSSHConnection::~TSSHConnection()
{
    Close();
}

void TSSHConnection::Open()
{
    Close();
    CheckPorts();
    TSSHLogonSettings settings;
    settings.Host = Host;
    settings.Port = Port == 0 ? 22 : Port;
    settings.UserName = UserName;
    settings.AuthKind = AuthKind;
    settings.Password = Password;
    settings.PrivateKeyFile = PrivateKeyFile;
    settings.TimeoutSeconds = TimeoutSeconds;
    TSSHKeyConfirmation &confirmation =
        m_keyConfirmation ? *m_keyConfirmation : TSSHKeyConfirmation::Installed();
    m_keyStorage->CheckIntact();
    m_client->Connect(settings, m_keyStorage->FileName(), confirmation);
    const int port = m_channel->Open(m_client->Session(), Host, DestPort, LocalPort, PortsToTry);
    if (port == 0) {
        m_client->Disconnect();
        throw AppException(QStringLiteral("Can not use SSH tunneling: bing listen port error."));
    }
    // The channel's returned port replaces LocalPort, so after Open it holds the port the channel
    // reports.
    LocalPort = port;
}

void TSSHConnection::Close()
{
    // The channel's thread uses the session until it has stopped.
    m_channel->Close();
    m_client->Disconnect();
}

bool TSSHConnection::IsOpen() const
{
    return m_channel->IsOpen();
}

void TSSHConnection::CheckPorts() const
{
    if (DestPort < 1 || DestPort > 65535)
        throw AppException(
            QStringLiteral("Invalid database port for the SSH tunnel: %1.").arg(DestPort));
    if (LocalPort < 1 || LocalPort > 65535)
        throw AppException(QStringLiteral("Invalid local port for the SSH tunnel: %1.").arg(LocalPort));
    // Port may be 0, which Open turns into 22; the other two ports must lie in 1 to 65535.
    if (Port < 0 || Port > 65535)
        throw AppException(QStringLiteral("Invalid SSH port: %1.").arg(Port));
}
