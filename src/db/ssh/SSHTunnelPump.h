#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <libssh/libssh.h>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

// The working half of the tunnel, living on a thread of its own: listens on
// 127.0.0.1 and carries every accepted connection through a channel of the
// SSH session to the destination, in both directions, many at once. From
// Listen until Shutdown it is the only user of the session.
class TSSHTunnelPump : public QObject
{
public:
    // Receives the failures worth logging; called on the pump thread.
    using TReport = std::function<void(const QString &message)>;

    TSSHTunnelPump(ssh_session session, const QString &destHost, int destPort, TReport report);
    ~TSSHTunnelPump() override;

    // On the pump thread. Listens on the first port from firstPort on that
    // can be bound, trying portsToTry ports; answers it, or 0 when none can.
    int Listen(int firstPort, int portsToTry);
    // On the pump thread. Ends every forwarded connection, stops listening
    // and gives the session back.
    void Shutdown();

private:
    struct TForward;

    void WatchSession();
    void AcceptConnections();
    void OpenForward(QTcpSocket *socket);
    void Pump();
    bool PumpOnce();
    bool ClientToChannel(TForward &forward);
    bool ChannelToClient(TForward &forward);
    void FailForward(TForward &forward, const QString &what);
    void RemoveFinishedForwards();
    void CloseForward(TForward &forward, bool deleteLater);
    void SessionLost();
    QString SessionError() const;

    ssh_session m_session;
    TReport m_report;
    QByteArray m_destHost;
    int m_destPort;
    int m_localPort = 0;
    bool m_pumping = false;
    ssh_event m_event = nullptr;
    std::unique_ptr<QTcpServer> m_server;
    std::unique_ptr<QSocketNotifier> m_sessionNotifier;
    std::unique_ptr<QTimer> m_safetyTimer;
    std::vector<std::unique_ptr<TForward>> m_forwards;
};
