#pragma once

#include "db/ssh/SSHConnection.h"
#include "db/ssh/SSHKeyConfirmation.h"
#include "db/ssh/SSHKeyStorage.h"
#include "db/ssh/SSHTestServer.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <memory>
#include <vector>

// Answers every question about an unknown server key the same way and keeps
// what it was asked.
class TRecordingConfirmation : public TSSHKeyConfirmation
{
public:
    explicit TRecordingConfirmation(bool answer) : Answer(answer) {}

    bool ConfirmUnknownServerKey(const TSSHServerKey &key) override
    {
        Keys.push_back(key);
        return Answer;
    }

    bool Answer;
    std::vector<TSSHServerKey> Keys;
};

// Threads of this process, to see that a tunnel leaves none behind.
inline int ThreadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The thread count once it has come down to expected, or as it is after a
// few seconds: a joined thread may take a moment to leave the process.
inline int ThreadCountSettlingAt(int expected)
{
    QDeadlineTimer deadline(5000);
    int count = ThreadCount();
    while (count != expected && !deadline.hasExpired()) {
        QThread::msleep(10);
        count = ThreadCount();
    }
    return count;
}

// True when a listener could be opened on 127.0.0.1:port right now.
inline bool PortIsFree(int port)
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, quint16(port));
}

// The first port of count consecutive free ports on 127.0.0.1, taken from
// the system's ephemeral range so that it rarely collides with anything.
inline int FreePortBlock(int count)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            continue;
        const int first = probe.serverPort();
        probe.close();
        if (first + count > 65535)
            continue;
        bool allFree = true;
        for (int port = first; port < first + count && allFree; ++port)
            allFree = PortIsFree(port);
        if (allFree)
            return first;
    }
    return 0;
}

// Holds listeners on the given ports for as long as it lives.
class TBusyPorts
{
public:
    explicit TBusyPorts(const std::vector<int> &ports)
    {
        for (int port : ports) {
            auto server = std::make_unique<QTcpServer>();
            Held = server->listen(QHostAddress::LocalHost, quint16(port)) && Held;
            m_servers.push_back(std::move(server));
        }
    }
    bool Held = true; // false when one of the ports was already taken

private:
    std::vector<std::unique_ptr<QTcpServer>> m_servers;
};

// Reads until count bytes have arrived or the peer stops sending.
inline QByteArray ReadExactly(QTcpSocket &socket, qsizetype count, int timeoutMs = 10000)
{
    QByteArray data;
    while (data.size() < count) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs))
            break;
        data += socket.read(count - data.size());
    }
    return data;
}

// A connected client of the tunnel's local port; null when it did not connect.
inline std::unique_ptr<QTcpSocket> ConnectTo(int port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(port));
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

// Points the tunnel at the test server, logging on with the password when
// the server offers one, else with the key.
inline void AimAtServer(TSSHConnection &tunnel, const TSSHTestServer &server)
{
    tunnel.Host = server.Host;
    tunnel.Port = server.Port;
    tunnel.UserName = server.UserName;
    if (server.Password.isEmpty()) {
        tunnel.AuthKind = QStringLiteral("PublicKey");
        tunnel.PrivateKeyFile = server.KeyFile;
    } else {
        tunnel.Password = server.Password;
    }
}
