/*
 * Drives the SSH tunnel end to end against the test SSH server and a destination that echoes. It
 * covers bulk data both ways, parallel connections, closes from either end, loss of the SSH link,
 * reopening, the local port search and bad logons. Most tests call Open, connect a blocking client
 * to m_tunnel.LocalPort and read back exactly what was written. Failure tests check the message
 * and compare thread counts before and after, to show nothing is left open, listening or running.
 */
#include "db/ssh/SSHTunnelFixture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/socket.h>

namespace {

using SSHConnectionTest = SSHTunnelFixture;

// The fixed seed gives the same bytes on every run. Each 0x04 becomes 'x' because the echo server
// ends the connection on that byte.
QByteArray RandomBytesWithoutEot(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(4217);
    for (char &byte : data) {
        byte = char(generator.bounded(256));
        if (byte == '\x04')
            byte = 'x';
    }
    return data;
}

// The descriptor of this process's TCP connection to the given remote port
// on this machine, -1 when there is none (found through /proc).
int OwnSocketConnectedTo(int remotePort)
{
    // After splitting, field 2 is the remote address:port in hex, field 3 the state and field 9
    // the socket inode. Rows are matched only by remote port, so inodes of other processes may be
    // collected too.
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    QSet<QString> inodes;
    const QList<QByteArray> lines = table.readAll().split('\n');
    // Skips the header row.
    for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 9 && fields[2].split(':').value(1).toInt(nullptr, 16) == remotePort
            && fields[3] == "01") // established
            inodes.insert(QString::fromLatin1(fields[9]));
    }
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // Each descriptor link of a socket reads "socket:[inode]", so only a descriptor of this
    // process can match a collected inode.
    for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        for (const QString &inode : inodes)
            if (target.endsWith(QStringLiteral("socket:[") + inode + QLatin1Char(']')))
                return fd.toInt();
    }
    return -1;
}

TEST_F(SSHConnectionTest, CarriesDataBothWaysIncludingMoreThanAnSshWindow)
{
    Open();
    ASSERT_TRUE(m_tunnel.IsOpen());
    auto client = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(client);

    client->write("hello");
    EXPECT_EQ(ReadExactly(*client, 5), QByteArray("hello"));

    // Several megabytes: more than the channel window, so flow control in
    // both directions has to work for all of it to come back intact.
    const QByteArray bulk = RandomBytesWithoutEot(6 * 1024 * 1024);
    client->write(bulk);
    const QByteArray echoed = ReadExactly(*client, bulk.size(), 20000);
    // The size is checked on its own, so a short read shows up as a byte count.
    EXPECT_EQ(echoed.size(), bulk.size());
    EXPECT_TRUE(echoed == bulk);
}

TEST_F(SSHConnectionTest, KeepsSimultaneousConnectionsApart)
{
    Open();
    auto first = ConnectTo(m_tunnel.LocalPort);
    auto second = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(first && second);

    // The second connection is read before the first, so data swapped or merged between the two
    // channels fails an exact-length read.
    for (int round = 0; round < 20; ++round) {
        const QByteArray a = "first " + QByteArray::number(round);
        const QByteArray b = "second connection " + QByteArray::number(round);
        first->write(a);
        second->write(b);
        ASSERT_EQ(ReadExactly(*second, b.size()), b);
        ASSERT_EQ(ReadExactly(*first, a.size()), a);
    }

    // One connection ending leaves the other working.
    first->disconnectFromHost();
    // "still here" is 10 bytes, the length read below.
    second->write("still here");
    EXPECT_EQ(ReadExactly(*second, 10), QByteArray("still here"));
}

TEST_F(SSHConnectionTest, DeliversEverythingWhenTheDestinationClosesFirst)
{
    Open();
    auto client = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(client);

    // The answer is 13 bytes: the 10 echoed bytes plus "BYE". The destination disconnects right
    // after writing, and all of it must still arrive.
    client->write("last words\x04");
    EXPECT_EQ(ReadExactly(*client, 13), QByteArray("last wordsBYE"));
    // The client may already be unconnected; otherwise it waits up to 10000 ms for the close.
    EXPECT_TRUE(client->state() == QAbstractSocket::UnconnectedState || client->waitForDisconnected(10000));
}

TEST_F(SSHConnectionTest, CloseEndsConnectionsAndLeavesNoListenerOrThread)
{
    const int threadsBefore = ThreadCount();
    Open();
    auto client = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(client);
    client->write("ping");
    ASSERT_EQ(ReadExactly(*client, 4), QByteArray("ping"));

    // Closing with a client still connected must end that connection and free the listening port.
    m_tunnel.Close();

    EXPECT_FALSE(m_tunnel.IsOpen());
    EXPECT_TRUE(client->state() == QAbstractSocket::UnconnectedState || client->waitForDisconnected(10000));
    EXPECT_TRUE(PortIsFree(m_tunnel.LocalPort));
    EXPECT_EQ(ThreadCountSettlingAt(threadsBefore), threadsBefore);
}

// The SSH connection breaking under a running tunnel: open connections end,
// new ones are refused, the loss is logged and Close still cleans up.
TEST_F(SSHConnectionTest, LosingTheSshConnectionEndsForwardingCleanly)
{
    const int threadsBefore = ThreadCount();
    Open();
    auto client = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(client);
    client->write("ping");
    ASSERT_EQ(ReadExactly(*client, 4), QByteArray("ping"));
    // Finds the tunnel's SSH link among this process's sockets by the SSH server's port.
    const int sshSocket = OwnSocketConnectedTo(m_server->Port);
    ASSERT_GE(sshSocket, 0);

    // Shutting the descriptor down breaks the link underneath TSSHConnection without going through
    // its API.
    ASSERT_EQ(::shutdown(sshSocket, SHUT_RDWR), 0);

    EXPECT_TRUE(client->state() == QAbstractSocket::UnconnectedState || client->waitForDisconnected(10000));
    // Polls every 20 ms, for up to 10 s, until the listener is gone, so the refused connection
    // below is not racing it.
    QDeadlineTimer deadline(10000);
    while (!PortIsFree(m_tunnel.LocalPort) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(ConnectTo(m_tunnel.LocalPort));
    // Close after the loss must still succeed, log the loss and bring the thread count back.
    m_tunnel.Close();
    EXPECT_TRUE(m_log.Text().contains(QStringLiteral("SSH tunnel: the SSH connection was lost")))
        << m_log.Text().toStdString();
    EXPECT_FALSE(m_tunnel.IsOpen());
    EXPECT_EQ(ThreadCountSettlingAt(threadsBefore), threadsBefore);

    // The same object opens a new tunnel afterwards.
    Open();
    auto again = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(again);
    again->write("back");
    EXPECT_EQ(ReadExactly(*again, 4), QByteArray("back"));
}

TEST_F(SSHConnectionTest, ReopeningTheSameObjectWorks)
{
    // Opening an already open tunnel again must leave it usable.
    Open();
    Open();
    auto client = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(client);
    client->write("again");
    EXPECT_EQ(ReadExactly(*client, 5), QByteArray("again"));
}

TEST_F(SSHConnectionTest, SkipsBusyPortsFrom4217AndStartsThereNextTime)
{
    // A fresh object starts its port search at 4217, and the fixture's tunnel is reset to that
    // start.
    TSSHConnection fresh;
    EXPECT_EQ(fresh.LocalPort, 4217);
    m_tunnel.LocalPort = fresh.LocalPort;
    {
        // Ports 4217 and 4218 are held only inside this scope, so Open moves on and stores 4219 in
        // LocalPort.
        const TBusyPorts busy({4217, 4218});
        Open();
        EXPECT_EQ(m_tunnel.LocalPort, 4219);
        m_tunnel.Close();
    }
    // 4217 and 4218 are free again, but the search starts at the port found.
    Open();
    // The search starts from the stored LocalPort, so it stays 4219 even with 4217 free.
    EXPECT_EQ(m_tunnel.LocalPort, 4219);
    auto client = ConnectTo(4219);
    ASSERT_TRUE(client);
    client->write("via 4219");
    EXPECT_EQ(ReadExactly(*client, 8), QByteArray("via 4219"));
}

TEST_F(SSHConnectionTest, AllPortsBusyFailsAndLeavesNothingRunning)
{
    // Holds every port in the search range, from LocalPort to LocalPort + PortsToTry - 1. Held
    // confirms all of them were taken.
    std::vector<int> ports;
    for (int i = 0; i < TSSHConnection::PortsToTry; ++i)
        ports.push_back(m_tunnel.LocalPort + i);
    const TBusyPorts busy(ports);
    ASSERT_TRUE(busy.Held);
    const int threadsBefore = ThreadCount();
    const int firstPort = m_tunnel.LocalPort;

    EXPECT_EQ(OpenFailure(), QStringLiteral("Can not use SSH tunneling: bing listen port error."));

    EXPECT_FALSE(m_tunnel.IsOpen());
    EXPECT_EQ(ThreadCountSettlingAt(threadsBefore), threadsBefore);
    // A failed search leaves LocalPort at its starting value.
    EXPECT_EQ(m_tunnel.LocalPort, firstPort);
    // The port just past the range was never touched.
    EXPECT_TRUE(PortIsFree(firstPort + TSSHConnection::PortsToTry));
}

TEST_F(SSHConnectionTest, ConnectionToAClosedDestinationIsDroppedAndLogged)
{
    // Nothing listens on the destination port. The local connection is accepted, then dropped
    // without data, and Close runs before the log is checked.
    m_tunnel.DestPort = FreePortBlock(1);
    Open();
    auto client = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->state() == QAbstractSocket::UnconnectedState || client->waitForDisconnected(10000));
    EXPECT_EQ(client->readAll(), QByteArray());
    m_tunnel.Close();
    EXPECT_TRUE(m_log.Text().contains(QStringLiteral("SSH tunnel: can not open a channel to ")))
        << m_log.Text().toStdString();
}

TEST_F(SSHConnectionTest, LogsOnWithThePrivateKey)
{
    m_tunnel.AuthKind = QStringLiteral("PublicKey");
    m_tunnel.PrivateKeyFile = m_server->KeyFile;
    // With the password cleared, a working echo shows that the key alone logged on.
    m_tunnel.Password.clear();
    Open();
    auto client = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(client);
    client->write("key");
    EXPECT_EQ(ReadExactly(*client, 3), QByteArray("key"));
}

// A real database protocol through the tunnel: the test PostgreSQL server
// answers an SSL request and then asks the startup message to authenticate.
TEST_F(SSHConnectionTest, ReachesThePostgreSqlTestServer)
{
    // The value is 0 when unset or not a number. The test then fails if the servers must run and
    // is skipped otherwise.
    const int pgPort = qEnvironmentVariableIntValue("LB_PG_PORT");
    if (pgPort == 0) {
        if (TSSHTestServer::MustRun())
            FAIL() << "LB_PG_PORT is not set";
        GTEST_SKIP() << "no PostgreSQL test server (LB_PG_PORT is not set)";
    }
    m_tunnel.DestPort = pgPort;
    Open();
    auto client = ConnectTo(m_tunnel.LocalPort);
    ASSERT_TRUE(client);

    client->write(QByteArray::fromHex("0000000804d2162f")); // SSLRequest
    // A single "N" is PostgreSQL's refusal of SSL, after which the plain startup message may
    // follow.
    EXPECT_EQ(ReadExactly(*client, 1), QByteArray("N"));

    const QByteArray user = qEnvironmentVariable("LB_PG_USER").toUtf8();
    const QByteArray body = QByteArray::fromHex("00030000") + "user" + '\0' + user + '\0' + '\0';
    QByteArray startup(4, '\0');
    // The big-endian length counts its own 4 bytes. For the user "pg" the body is 4 + 5 + 3 + 1 =
    // 13 bytes, so the length is 17.
    qToBigEndian<quint32>(quint32(body.size() + 4), startup.data());
    client->write(startup + body);
    // "R" is the message type of an authentication request.
    EXPECT_EQ(ReadExactly(*client, 1), QByteArray("R")); // an authentication request
}

// Bad logons: each gives a message naming the problem and leaves nothing
// open, listening or running.
struct TBadLogonCase
{
    // Also becomes the test name through the generator below.
    const char *name;
    // Changes the tunnel settings so that Open must fail in one specific way.
    void (*spoil)(TSSHConnection &tunnel, const TSSHTestServer &server);
    // Prefix that the failure message must begin with.
    const char *expectedStart;
};

class SSHBadLogonTest : public SSHTunnelFixture, public ::testing::WithParamInterface<TBadLogonCase>
{
};

TEST_P(SSHBadLogonTest, FailsClearlyAndLeavesNothingBehind)
{
    // A wrong password can only be tested when the server offers password logon.
    if (m_server->Password.isEmpty() && QByteArray(GetParam().name) == "WrongPassword")
        GTEST_SKIP() << "the test server offers no password logon without root";
    // Settings are spoiled before the thread count is taken, so only Open's threads are counted.
    GetParam().spoil(m_tunnel, *m_server);
    const int threadsBefore = ThreadCount();

    const QString message = OpenFailure();

    EXPECT_TRUE(message.startsWith(QLatin1String(GetParam().expectedStart))) << message.toStdString();
    EXPECT_FALSE(m_tunnel.IsOpen());
    EXPECT_EQ(ThreadCountSettlingAt(threadsBefore), threadsBefore);
    // The local port must not stay bound after a failed Open.
    EXPECT_TRUE(PortIsFree(m_tunnel.LocalPort));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SSHBadLogonTest,
    ::testing::Values(
        TBadLogonCase{"WrongPassword",
                      [](TSSHConnection &t, const TSSHTestServer &) {
                          t.AuthKind = QStringLiteral("Password");
                          t.Password = QStringLiteral("not the password");
                      },
                      "SSH authentication of user \""},
        TBadLogonCase{"UnknownUser",
                      [](TSSHConnection &t, const TSSHTestServer &s) {
                          t.AuthKind = QStringLiteral("PublicKey");
                          // The valid key makes the unknown user the only problem, and the message
                          // names that user.
                          t.PrivateKeyFile = s.KeyFile;
                          t.UserName = QStringLiteral("nobody-here");
                      },
                      "SSH authentication of user \"nobody-here\""},
        TBadLogonCase{"MissingKeyFile",
                      [](TSSHConnection &t, const TSSHTestServer &) {
                          t.AuthKind = QStringLiteral("PublicKey");
                          // The message quotes the unreadable path.
                          t.PrivateKeyFile = QStringLiteral("/nonexistent/id_ed25519");
                      },
                      "Can not read the SSH private key file \"/nonexistent/id_ed25519\"."},
        TBadLogonCase{"NothingListening",
                      [](TSSHConnection &t, const TSSHTestServer &) { t.Port = FreePortBlock(1); },
                      "Can not connect to SSH server 127.0.0.1:"},
        TBadLogonCase{"UnresolvableHost",
                      [](TSSHConnection &t, const TSSHTestServer &) {
                          // A name under .invalid does not resolve, so the connect step fails with
                          // the host in the message.
                          t.Host = QStringLiteral("no-such-host.invalid");
                      },
                      "Can not connect to SSH server no-such-host.invalid:"},
        TBadLogonCase{"NoHost", [](TSSHConnection &t, const TSSHTestServer &) { t.Host.clear(); },
                      "No SSH host given."},
        TBadLogonCase{"NoDestinationPort",
                      [](TSSHConnection &t, const TSSHTestServer &) { t.DestPort = 0; },
                      "Invalid database port for the SSH tunnel: 0."}),
    [](const ::testing::TestParamInfo<TBadLogonCase> &info) { return std::string(info.param.name); });

} // namespace
