/*
 * Checks how an SSH tunnel treats the server's host key against a per-test known-hosts file. An
 * unknown key goes to the confirmation object once and is stored when accepted. A refused key is
 * neither stored nor remembered. A stored key of another value or type is refused without asking,
 * and a damaged or unreadable file stops the open before anything is asked. Each test builds on
 * SSHTunnelFixture, which aims m_tunnel at the test server with an empty key folder and a
 * confirmation that says yes. Results are read from OpenFailure, the recorded Keys, the file bytes
 * and the captured log, with fingerprints and lengths checked against ssh-keygen's own listing.
 */
#include "app/ScopedEnvVar.h"
#include "db/ssh/SSHKeyTool.h"
#include "db/ssh/SSHTunnelFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using SSHKnownHostsTest = SSHTunnelFixture;

// An unopenable or absent file reads as empty, so a known-hosts file that was never written
// compares as holding no keys.
QByteArray FileContent(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened, was truncated and took every byte; a short write fails here, so
// a test stops at its ASSERT instead of running on a partial file.
bool WriteFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

TEST_F(SSHKnownHostsTest, UnknownKeyIsShownOnceAndTrustedFromThenOn)
{
    // Bits stays 0 when ssh-keygen failed or its output did not parse, which the assert turns into
    // a failure before the expected text is built from it.
    const TKeygenListing hostKey = KeygenListing(m_server->HostKeyFile + QStringLiteral(".pub"));
    ASSERT_GT(hostKey.Bits, 0);

    // Opening and closing the tunnel must be enough to confirm and store the key; the second
    // tunnel below relies on what this open stored.
    Open();
    m_tunnel.Close();

    ASSERT_EQ(m_confirmation.Keys.size(), 1u);
    const TSSHServerKey &asked = m_confirmation.Keys.front();
    EXPECT_EQ(asked.KeyName(), m_server->Host);
    EXPECT_EQ(asked.ConfirmationText(),
              QStringLiteral("The authenticity of server can not be verified.\r\n"
                             "Fingerprint for the key received from server: %1.\r\n"
                             "Key length: %2 bits.\r\n"
                             "Are you sure you want to continue connecting?")
                  .arg(hostKey.Md5Fingerprint)
                  .arg(hostKey.Bits));
    // Only the base64 body of the host key is looked for, so the check does not depend on how the
    // host part of the stored line is written.
    EXPECT_TRUE(FileContent(KnownHostsFile()).contains(PublicKeyText(m_server->HostKeyFile + ".pub").section(' ', 1).toLatin1()));

    // Another tunnel on the same storage, with nobody to say yes: the stored
    // key is enough.
    TRecordingConfirmation refuser(false);
    // A second connection on the same key folder whose confirmation refuses: if the stored key
    // were not found, it would be asked and the open would fail.
    TSSHConnection again;
    again.KeyStorage().SetFolder(m_keyFolder.path());
    again.SetKeyConfirmation(&refuser);
    AimAtServer(again, *m_server);
    again.DestPort = m_echo.Port();
    again.LocalPort = m_tunnel.LocalPort;
    Open(again);
    // No question reached the refuser, so the stored key alone let the connection through.
    EXPECT_TRUE(refuser.Keys.empty());
    EXPECT_TRUE(again.IsOpen());
    // Reopening the first tunnel must not ask again: its count stays at the single question from
    // the first open.
    Open();
    EXPECT_EQ(m_confirmation.Keys.size(), 1u);
}

TEST_F(SSHKnownHostsTest, RefusedKeyIsNotStoredAndAskedAgain)
{
    m_confirmation.Answer = false;
    // Taken before the attempt, so the refused open can be shown to leave no worker thread behind
    // once threads settle.
    const int threadsBefore = ThreadCount();

    EXPECT_EQ(OpenFailure(), QStringLiteral("The key of SSH server %1:%2 was not accepted.")
                                 .arg(m_server->Host)
                                 .arg(m_server->Port));
    EXPECT_FALSE(m_tunnel.IsOpen());
    // The refused open must have released the local listening port.
    EXPECT_TRUE(PortIsFree(m_tunnel.LocalPort));
    EXPECT_EQ(ThreadCountSettlingAt(threadsBefore), threadsBefore);
    EXPECT_FALSE(FileContent(KnownHostsFile()).contains("ssh-rsa"));

    // A second attempt is asked again and fails again, giving two recorded questions: a refusal is
    // not remembered anywhere.
    EXPECT_FALSE(OpenFailure().isEmpty());
    EXPECT_EQ(m_confirmation.Keys.size(), 2u);
}

// A stored key that does not match what the server shows is refused without
// asking, and the stored key stays as it was.
struct TStoredKeyCase
{
    // Used only as the test name suffix in the instantiation below.
    const char *name;
    const char *keyType;
    // GenerateKey passes -b only for bits above 0, so 0 leaves the size to ssh-keygen.
    int bits;
    // The expected start of the message, before host:port.
    const char *messagePart;
};

class SSHChangedKeyTest : public SSHTunnelFixture, public ::testing::WithParamInterface<TStoredKeyCase>
{
};

TEST_P(SSHChangedKeyTest, RefusesWithoutAsking)
{
    QTemporaryDir keys;
    ASSERT_TRUE(keys.isValid());
    // A new key pair of the case's type that the server does not have, so the stored entry matches
    // the server's address but not its key.
    const QString otherKey = GenerateKey(keys.filePath(QStringLiteral("other")),
                                         QString::fromLatin1(GetParam().keyType), GetParam().bits);
    ASSERT_FALSE(otherKey.isEmpty());
    // The bracketed host:port form with the new key's "type base64", which is the line the tunnel
    // must find for this server.
    const QByteArray stored = QStringLiteral("[%1]:%2 %3\n")
                                  .arg(m_server->Host)
                                  .arg(m_server->Port)
                                  .arg(PublicKeyText(otherKey))
                                  .toLatin1();
    ASSERT_TRUE(WriteFile(KnownHostsFile(), stored));

    const QString message = OpenFailure();

    // The message starts with messagePart, host:port and a space: "The key of SSH server" for a
    // same-type key, while for another type only "SSH server" is required.
    EXPECT_TRUE(message.startsWith(QStringLiteral("%1 %2:%3 ")
                                       .arg(QLatin1String(GetParam().messagePart), m_server->Host)
                                       .arg(m_server->Port)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(KnownHostsFile())) << message.toStdString();
    EXPECT_TRUE(m_confirmation.Keys.empty());
    EXPECT_FALSE(m_tunnel.IsOpen());
    // Byte for byte unchanged: the mismatch neither replaced nor removed the stored entry.
    EXPECT_EQ(FileContent(KnownHostsFile()), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SSHChangedKeyTest,
    ::testing::Values(TStoredKeyCase{"SameTypeOtherKey", "rsa", 2048, "The key of SSH server"},
                      TStoredKeyCase{"OtherType", "ed25519", 0, "SSH server"}),
    [](const ::testing::TestParamInfo<TStoredKeyCase> &info) { return std::string(info.param.name); });

// Damaged lines are refused with the file and line named, before anything
// is asked or connected; the file is left for the user to repair.
TEST_F(SSHKnownHostsTest, DamagedFileIsReportedNotSkipped)
{
    const QByteArray good = "# comment\r\n\r\n[db.example.com]:2222 "
                            + PublicKeyText(m_server->HostKeyFile + ".pub").toLatin1() + " note\r\n";
    const struct
    {
        // The bad lines are plain words with no key, a key body that is not base64, the server
        // key's body under the ssh-ed25519 name, and four raw bytes that are not text.
        QByteArray badLine;
    } cases[] = {{"just words"},
                 {"[127.0.0.1]:1 ssh-rsa !!not-base64!!"},
                 {"host ssh-ed25519 " + PublicKeyText(m_server->HostKeyFile + ".pub").section(' ', 1).toLatin1()},
                 {QByteArray("\x01\x02\xff\xfe", 4)}};
    for (const auto &c : cases) {
        const QByteArray content = good + c.badLine + "\n";
        // Each case rewrites the whole file, so no case sees another's bad line.
        ASSERT_TRUE(WriteFile(KnownHostsFile(), content));
        const int threadsBefore = ThreadCount();

        EXPECT_EQ(OpenFailure(), QStringLiteral("The file of known SSH server keys \"%1\" is damaged at "
                                                "line 4. Repair or remove that line, then connect again.")
                                     .arg(KnownHostsFile()))
            << c.badLine.toHex().constData();
        EXPECT_TRUE(m_confirmation.Keys.empty());
        EXPECT_FALSE(m_tunnel.IsOpen());
        EXPECT_EQ(ThreadCountSettlingAt(threadsBefore), threadsBefore);
        EXPECT_EQ(FileContent(KnownHostsFile()), content);
    }
    // The intact lines alone are accepted (and the server then asked about).
    ASSERT_TRUE(WriteFile(KnownHostsFile(), good));
    // With only the intact lines the open succeeds; their entry is for another host, so the
    // server's key is still unknown and asked about once.
    Open();
    EXPECT_EQ(m_confirmation.Keys.size(), 1u);
}

TEST_F(SSHKnownHostsTest, UnreadableFileIsReported)
{
    // A directory at the file's path makes reading fail although the path exists.
    ASSERT_TRUE(QDir().mkpath(KnownHostsFile())); // a folder where the file belongs

    // Only the start of the message is compared; what follows the file name is left unchecked.
    EXPECT_TRUE(OpenFailure().startsWith(
        QStringLiteral("Can not read the file of known SSH server keys \"%1\"").arg(KnownHostsFile())));
    EXPECT_TRUE(m_confirmation.Keys.empty());
}

TEST_F(SSHKnownHostsTest, UnattendedRunRefusesUnknownKeysButUsesStoredOnes)
{
    // With no confirmation object the tunnel falls back to its unattended answer, which must
    // refuse an unknown key.
    m_tunnel.SetKeyConfirmation(nullptr); // the installed, unattended answer

    EXPECT_TRUE(OpenFailure().endsWith(QLatin1String(" was not accepted.")));
    const TKeygenListing hostKey = KeygenListing(m_server->HostKeyFile + QStringLiteral(".pub"));
    // The log must name the server and carry the key's fingerprint, so an unattended refusal can
    // be traced to a key.
    EXPECT_TRUE(m_log.Text().contains(QStringLiteral("SSH server key of \"%1\" refused").arg(m_server->Host)))
        << m_log.Text().toStdString();
    EXPECT_TRUE(m_log.Text().contains(hostKey.Md5Fingerprint)) << m_log.Text().toStdString();

    // Once the key is stored (from a windowed run), the unattended run connects.
    m_tunnel.SetKeyConfirmation(&m_confirmation);
    // The recording confirmation answers yes, so this open stores the key; the open after it has
    // no confirmation and must succeed on the stored key alone.
    Open();
    m_tunnel.SetKeyConfirmation(nullptr);
    Open();
    EXPECT_TRUE(m_tunnel.IsOpen());
}

TEST(SSHKeyStorageTest, DefaultsToKnownHostsInThePerUserDataFolder)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // XDG_CONFIG_HOME points at a temporary folder while xdg lives, so the default location lands
    // inside it.
    const ScopedEnvVar xdg("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    const QString fileName = TSSHKeyStorage().FileName();

    EXPECT_EQ(fileName, config.filePath(QStringLiteral("Lumenbridge/known_hosts")));
    // The subfolder exists once FileName has been asked for, before any key is written.
    EXPECT_TRUE(QFileInfo(config.filePath(QStringLiteral("Lumenbridge"))).isDir());
}

} // namespace
