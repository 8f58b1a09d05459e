#include "db/ssh/SSHTunnelPump.h"

#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

// Bytes moved per read; also what a client may queue in our read buffer.
constexpr qint64 kChunkSize = 32 * 1024;
// Data from the server waiting for a slow client: beyond this we stop
// reading the channel, its window fills and the server waits.
constexpr qint64 kMaxClientBacklog = 256 * 1024;
// libssh may read packets for one channel while serving another, after the
// session socket has last signalled; this wake-up picks such data up.
constexpr int kSafetyIntervalMs = 20;
// Passes over all connections per wake-up before other events get a turn.
constexpr int kMaxPassesPerWakeUp = 64;

bool ChannelEnded(ssh_channel channel)
{
    return ssh_channel_is_eof(channel) || ssh_channel_is_closed(channel);
}

} // namespace

struct TSSHTunnelPump::TForward
{
    QTcpSocket *Socket = nullptr; // owned, freed through deleteLater
    ssh_channel Channel = nullptr; // owned
    bool EofSent = false;
    bool Finished = false;
};

TSSHTunnelPump::TSSHTunnelPump(ssh_session session, const QString &destHost, int destPort, TReport report)
    : m_session(session), m_report(std::move(report)), m_destHost(destHost.trimmed().toUtf8()),
      m_destPort(destPort)
{
}

TSSHTunnelPump::~TSSHTunnelPump()
{
    Shutdown();
}

int TSSHTunnelPump::Listen(int firstPort, int portsToTry)
{
    for (int port = firstPort; port < firstPort + portsToTry && port <= 65535; ++port) {
        auto server = std::make_unique<QTcpServer>();
        // Loopback only: the database behind the tunnel must not become
        // reachable from other machines through this one.
        if (!server->listen(QHostAddress::LocalHost, quint16(port)))
            continue;
        m_server = std::move(server);
        m_localPort = port;
        connect(m_server.get(), &QTcpServer::newConnection, this, [this] { AcceptConnections(); });
        WatchSession();
        return port;
    }
    return 0;
}

void TSSHTunnelPump::WatchSession()
{
    m_event = ssh_event_new();
    ssh_event_add_session(m_event, m_session);
    m_sessionNotifier = std::make_unique<QSocketNotifier>(qintptr(ssh_get_fd(m_session)),
                                                          QSocketNotifier::Read);
    connect(m_sessionNotifier.get(), &QSocketNotifier::activated, this, [this] { Pump(); });
    m_safetyTimer = std::make_unique<QTimer>();
    m_safetyTimer->setInterval(kSafetyIntervalMs);
    connect(m_safetyTimer.get(), &QTimer::timeout, this, [this] { Pump(); });
}

void TSSHTunnelPump::Shutdown()
{
    for (const std::unique_ptr<TForward> &forward : m_forwards)
        CloseForward(*forward, false);
    m_forwards.clear();
    m_safetyTimer.reset();
    m_sessionNotifier.reset();
    m_server.reset();
    if (m_event) {
        ssh_event_remove_session(m_event, m_session);
        ssh_event_free(m_event);
        m_event = nullptr;
    }
}

void TSSHTunnelPump::AcceptConnections()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        socket->setParent(nullptr);
        OpenForward(socket);
    }
    Pump();
}

void TSSHTunnelPump::OpenForward(QTcpSocket *socket)
{
    ssh_channel channel = ssh_channel_new(m_session);
    if (!channel || ssh_channel_open_forward(channel, m_destHost.constData(), m_destPort,
                                             "127.0.0.1", socket->peerPort())
                        != SSH_OK) {
        m_report(QStringLiteral("SSH tunnel: can not open a channel to %1:%2: %3")
                     .arg(QString::fromUtf8(m_destHost))
                     .arg(m_destPort)
                     .arg(SessionError()));
        if (channel)
            ssh_channel_free(channel);
        socket->abort();
        socket->deleteLater();
        return;
    }
    // A bounded read buffer makes a fast client wait while the channel's
    // window is exhausted instead of piling its data up in memory.
    socket->setReadBufferSize(kChunkSize);
    auto forward = std::make_unique<TForward>();
    forward->Socket = socket;
    forward->Channel = channel;
    connect(socket, &QTcpSocket::readyRead, this, [this] { Pump(); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] { Pump(); });
    connect(socket, &QTcpSocket::disconnected, this, [this] { Pump(); });
    m_forwards.push_back(std::move(forward));
    m_safetyTimer->start();
}

void TSSHTunnelPump::Pump()
{
    // Closing a socket can report its disconnection at once, from inside a
    // pass: that pass already handles it.
    if (m_pumping || !m_event)
        return;
    m_pumping = true;
    ssh_event_dopoll(m_event, 0);
    for (int pass = 0; pass < kMaxPassesPerWakeUp && PumpOnce(); ++pass) {
    }
    RemoveFinishedForwards();
    if (!ssh_is_connected(m_session))
        SessionLost();
    if (m_forwards.empty() && m_safetyTimer)
        m_safetyTimer->stop();
    m_pumping = false;
}

bool TSSHTunnelPump::PumpOnce()
{
    bool moved = false;
    for (const std::unique_ptr<TForward> &forward : m_forwards) {
        if (forward->Finished)
            continue;
        moved = ClientToChannel(*forward) || moved;
        moved = ChannelToClient(*forward) || moved;
    }
    return moved;
}

bool TSSHTunnelPump::ClientToChannel(TForward &forward)
{
    QTcpSocket &socket = *forward.Socket;
    bool moved = false;
    while (socket.bytesAvailable() > 0 && !ssh_channel_is_closed(forward.Channel)) {
        const qint64 window = ssh_channel_window_size(forward.Channel);
        if (window == 0)
            break;
        const QByteArray chunk = socket.read(std::min({window, kChunkSize, socket.bytesAvailable()}));
        if (ssh_channel_write(forward.Channel, chunk.constData(), uint32_t(chunk.size())) == SSH_ERROR) {
            FailForward(forward, QStringLiteral("send data to"));
            return true;
        }
        moved = true;
    }
    // The client has gone and everything it sent is on its way.
    if (socket.state() == QAbstractSocket::UnconnectedState && socket.bytesAvailable() == 0) {
        if (!forward.EofSent && !ssh_channel_is_closed(forward.Channel))
            ssh_channel_send_eof(forward.Channel);
        forward.EofSent = true;
        forward.Finished = true;
        moved = true;
    }
    return moved;
}

bool TSSHTunnelPump::ChannelToClient(TForward &forward)
{
    QTcpSocket &socket = *forward.Socket;
    if (forward.Finished || socket.state() != QAbstractSocket::ConnectedState)
        return false;
    bool moved = false;
    char buffer[kChunkSize];
    while (socket.bytesToWrite() < kMaxClientBacklog) {
        const int count = ssh_channel_read_nonblocking(forward.Channel, buffer, sizeof buffer, 0);
        if (count == SSH_ERROR) {
            FailForward(forward, QStringLiteral("receive data from"));
            return true;
        }
        if (count <= 0)
            break;
        socket.write(buffer, count);
        moved = true;
    }
    // The destination has closed its side and all it sent is queued for the
    // client: close the client too (after the queue is written).
    if (socket.bytesToWrite() < kMaxClientBacklog && ChannelEnded(forward.Channel)) {
        socket.disconnectFromHost();
        moved = true;
    }
    return moved;
}

void TSSHTunnelPump::FailForward(TForward &forward, const QString &what)
{
    m_report(QStringLiteral("SSH tunnel: can not %1 %2:%3: %4")
                 .arg(what, QString::fromUtf8(m_destHost))
                 .arg(m_destPort)
                 .arg(SessionError()));
    forward.Socket->abort();
    forward.Finished = true;
}

void TSSHTunnelPump::RemoveFinishedForwards()
{
    const auto finished = std::stable_partition(
        m_forwards.begin(), m_forwards.end(),
        [](const std::unique_ptr<TForward> &forward) { return !forward->Finished; });
    for (auto it = finished; it != m_forwards.end(); ++it)
        CloseForward(**it, true);
    m_forwards.erase(finished, m_forwards.end());
}

void TSSHTunnelPump::CloseForward(TForward &forward, bool deleteLater)
{
    if (forward.Channel) {
        if (!ssh_channel_is_closed(forward.Channel))
            ssh_channel_close(forward.Channel);
        ssh_channel_free(forward.Channel);
        forward.Channel = nullptr;
    }
    if (forward.Socket) {
        forward.Socket->disconnect(this);
        forward.Socket->abort();
        // Inside one of the socket's own signals it must outlive the call.
        if (deleteLater)
            forward.Socket->deleteLater();
        else
            delete forward.Socket;
        forward.Socket = nullptr;
    }
}

void TSSHTunnelPump::SessionLost()
{
    m_report(QStringLiteral("SSH tunnel: the SSH connection was lost: %1").arg(SessionError()));
    for (const std::unique_ptr<TForward> &forward : m_forwards)
        CloseForward(*forward, true);
    m_forwards.clear();
    // New connections would have nowhere to go: refuse them from now on.
    // This may run inside a signal of any of these objects, hence the
    // deferred deletion.
    m_sessionNotifier->setEnabled(false);
    m_sessionNotifier.release()->deleteLater();
    m_safetyTimer->stop();
    m_safetyTimer.release()->deleteLater();
    m_server->close();
    m_server.release()->deleteLater();
    if (m_event) {
        ssh_event_remove_session(m_event, m_session);
        ssh_event_free(m_event);
        m_event = nullptr;
    }
}

QString TSSHTunnelPump::SessionError() const
{
    const QString text = QString::fromUtf8(ssh_get_error(m_session));
    return text.isEmpty() ? QStringLiteral("unknown SSH error") : text;
}
