/*
 * Opens one libssh session inside Connect, in this order: options are set, the connection is made,
 * the server's key is checked against a known-hosts file, and the user is authenticated. A failure
 * at any step raises AppException and frees the session, so after a failed Connect m_session is
 * null. An unknown server key is put to a TSSHKeyConfirmation and, once accepted, written to the
 * known-hosts file. libssh keys are held in TKeyPtr so they are freed on every exit path, and
 * LibraryError turns the session's last libssh message into exception text.
 */
#include "db/ssh/SSHClient.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/ssh/SSHKeyConfirmation.h"
#include "db/ssh/SSHServerKey.h"

#include <memory>

namespace {

struct TKeyFree
{
    // Deleter that lets a unique_ptr call ssh_key_free when the key leaves scope, including when
    // an exception is thrown.
    void operator()(ssh_key key) const { ssh_key_free(key); }
};
using TKeyPtr = std::unique_ptr<std::remove_pointer_t<ssh_key>, TKeyFree>;

QString HostAndPort(const TSSHLogonSettings &settings)
{
    return settings.Host + QLatin1Char(':') + QString::number(settings.Port);
}

// Exports the key as base64 text, decodes it back to raw bytes and frees libssh's string; an
// export failure yields an empty array.
QByteArray PublicBlob(ssh_key key)
{
    char *base64 = nullptr;
    if (ssh_pki_export_pubkey_base64(key, &base64) != SSH_OK)
        return {};
    const QByteArray blob = QByteArray::fromBase64(base64);
    ssh_string_free_char(base64);
    return blob;
}

void CheckSettings(const TSSHLogonSettings &settings)
{
    if (settings.Host.trimmed().isEmpty())
        throw AppException(QStringLiteral("No SSH host given."));
    // Port 0 is rejected here; TSSHConnection maps 0 to 22 before calling Connect.
    if (settings.Port < 1 || settings.Port > 65535)
        throw AppException(QStringLiteral("Invalid SSH port: %1.").arg(settings.Port));
}

} // namespace

TSSHClient::~TSSHClient()
{
    Disconnect();
}

void TSSHClient::Connect(const TSSHLogonSettings &settings, const QString &knownHostsFile,
                         TSSHKeyConfirmation &confirmation)
{
    // Any earlier session is closed first, so calling Connect again replaces it.
    Disconnect();
    CheckSettings(settings);
    m_session = ssh_new();
    if (!m_session)
        throw AppException(QStringLiteral("Can not create an SSH session."));
    try {
        ApplyOptions(settings, knownHostsFile);
        if (ssh_connect(m_session) != SSH_OK)
            throw AppException(QStringLiteral("Can not connect to SSH server %1: %2")
                                   .arg(HostAndPort(settings), LibraryError()));
        CheckServerKey(settings, knownHostsFile, confirmation);
        Authenticate(settings);
    } catch (...) {
        Disconnect();
        throw;
    }
}

void TSSHClient::Disconnect()
{
    // Returns at once when there is no session, so repeated calls and the destructor's call do
    // nothing more.
    if (!m_session)
        return;
    ssh_disconnect(m_session);
    ssh_free(m_session);
    m_session = nullptr;
}

void TSSHClient::ApplyOptions(const TSSHLogonSettings &settings, const QString &knownHostsFile)
{
    // The host first: libssh takes a "user@" prefix of it as the user name,
    // which the explicit user name below must override.
    const QByteArray host = settings.Host.trimmed().toUtf8();
    SetOption(SSH_OPTIONS_HOST, host.constData(), QStringLiteral("host"));
    // libssh reads the port as int and the timeout as long, so each value is copied into a
    // variable of that type and passed by address.
    const int port = settings.Port;
    SetOption(SSH_OPTIONS_PORT, &port, QStringLiteral("port"));
    const QByteArray user = settings.UserName.toUtf8();
    // With no user name given, libssh keeps the user taken from a host prefix or its own default.
    if (!user.isEmpty())
        SetOption(SSH_OPTIONS_USER, user.constData(), QStringLiteral("user name"));
    const long timeout = settings.TimeoutSeconds;
    SetOption(SSH_OPTIONS_TIMEOUT, &timeout, QStringLiteral("timeout"));
    // The user's ~/.ssh/config could silently redirect host, port or user:
    // the profile alone decides where the tunnel goes.
    const bool processConfig = false;
    SetOption(SSH_OPTIONS_PROCESS_CONFIG, &processConfig, QStringLiteral("configuration"));
    const QByteArray knownHosts = knownHostsFile.toUtf8();
    // The caller's file is used both for the key lookup and for any new entry stored later.
    SetOption(SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData(), QStringLiteral("known hosts file"));
}

void TSSHClient::SetOption(ssh_options_e option, const void *value, const QString &what)
{
    // ssh_options_set reports failure with a negative value; the what argument names the option in
    // the message, e.g. "Invalid SSH port: ...".
    if (ssh_options_set(m_session, option, value) < 0)
        throw AppException(QStringLiteral("Invalid SSH %1: %2").arg(what, LibraryError()));
}

void TSSHClient::CheckServerKey(const TSSHLogonSettings &settings, const QString &knownHostsFile,
                                TSSHKeyConfirmation &confirmation)
{
    // UNKNOWN means the file has no entry for the host, and NOT_FOUND means the file itself is
    // missing; both go to the confirmation. CHANGED and OTHER refuse at once. ERROR, and any value
    // not listed, reach the final throw.
    switch (ssh_session_is_known_server(m_session)) {
    case SSH_KNOWN_HOSTS_OK:
        return;
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        ConfirmAndStoreKey(settings, knownHostsFile, confirmation);
        return;
    case SSH_KNOWN_HOSTS_CHANGED:
        throw AppException(
            QStringLiteral("The key of SSH server %1 differs from the one stored in \"%2\". Someone "
                           "may be intercepting the connection. If the server was given a new key, "
                           "remove its old entry from that file and connect again.")
                .arg(HostAndPort(settings), knownHostsFile));
    case SSH_KNOWN_HOSTS_OTHER:
        throw AppException(
            QStringLiteral("SSH server %1 presented a key of another type than the one stored in "
                           "\"%2\". Someone may be intercepting the connection. If the server was "
                           "given a new key, remove its old entry from that file and connect again.")
                .arg(HostAndPort(settings), knownHostsFile));
    case SSH_KNOWN_HOSTS_ERROR:
        break;
    }
    throw AppException(QStringLiteral("Can not check the key of SSH server %1 against \"%2\": %3")
                           .arg(HostAndPort(settings), knownHostsFile, LibraryError()));
}

void TSSHClient::ConfirmAndStoreKey(const TSSHLogonSettings &settings,
                                    const QString &knownHostsFile,
                                    TSSHKeyConfirmation &confirmation)
{
    ssh_key rawKey = nullptr;
    if (ssh_get_server_publickey(m_session, &rawKey) != SSH_OK)
        throw AppException(QStringLiteral("Can not read the key of SSH server %1: %2")
                               .arg(HostAndPort(settings), LibraryError()));
    const TKeyPtr key(rawKey);
    // The host is trimmed the same way as in ApplyOptions; the blob is empty if the export failed.
    const TSSHServerKey serverKey(settings.Host.trimmed(), PublicBlob(key.get()));
    if (!confirmation.ConfirmUnknownServerKey(serverKey))
        throw AppException(QStringLiteral("The key of SSH server %1 was not accepted.")
                               .arg(HostAndPort(settings)));
    // The user trusted the key for this connection; failing to remember it
    // only means the question comes again next time.
    if (ssh_session_update_known_hosts(m_session) != SSH_OK)
        TLog::GetLogger()->Error(QStringLiteral("Can not store the key of SSH server %1 in \"%2\": %3")
                                     .arg(HostAndPort(settings), knownHostsFile, LibraryError()));
}

void TSSHClient::Authenticate(const TSSHLogonSettings &settings)
{
    int result = SSH_AUTH_ERROR;
    if (settings.AuthKind == QLatin1String("Password"))
        result = ssh_userauth_password(m_session, nullptr, settings.Password.toUtf8().constData());
    else
        result = AuthenticateWithKey(settings);
    if (result == SSH_AUTH_SUCCESS)
        return;
    QString reason = LibraryError();
    // A partial result means the server wants more steps, so the message says that instead of
    // giving the library's text.
    if (result == SSH_AUTH_PARTIAL)
        reason = QStringLiteral("the server asks for a further authentication step");
    throw AppException(QStringLiteral("SSH authentication of user \"%1\" at %2 failed: %3")
                           .arg(settings.UserName, HostAndPort(settings), reason));
}

int TSSHClient::AuthenticateWithKey(const TSSHLogonSettings &settings)
{
    const QByteArray passphrase = settings.Password.toUtf8();
    // An empty Password is passed as null rather than as an empty passphrase.
    const char *passphraseOrNull = passphrase.isEmpty() ? nullptr : passphrase.constData();
    if (settings.PrivateKeyFile.isEmpty())
        return ssh_userauth_publickey_auto(m_session, nullptr, passphraseOrNull);
    ssh_key rawKey = nullptr;
    if (ssh_pki_import_privkey_file(settings.PrivateKeyFile.toUtf8().constData(), passphraseOrNull,
                                    nullptr, nullptr, &rawKey)
        != SSH_OK)
        throw AppException(QStringLiteral("Can not read the SSH private key file \"%1\".")
                               .arg(settings.PrivateKeyFile));
    const TKeyPtr key(rawKey);
    // The imported key is freed by TKeyPtr after this call, whatever its result.
    return ssh_userauth_publickey(m_session, nullptr, key.get());
}

QString TSSHClient::LibraryError() const
{
    const QString text = QString::fromUtf8(ssh_get_error(m_session));
    // ssh_get_error can return empty text; a fixed phrase then keeps the messages readable.
    return text.isEmpty() ? QStringLiteral("unknown SSH error") : text;
}
