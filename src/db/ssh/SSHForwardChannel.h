#pragma once

#include <QString>

#include <libssh/libssh.h>

#include <memory>

class QObject;
class QThread;
class TSSHTunnelPump;

// Local port forwarding over a logged-on SSH session: a listener on
// 127.0.0.1 whose connections are carried to a destination port, pumped by
// a thread of its own so that the calling thread can keep working.
class TSSHForwardChannel
{
public:
    TSSHForwardChannel();
    TSSHForwardChannel(const TSSHForwardChannel &) = delete;
    TSSHForwardChannel &operator=(const TSSHForwardChannel &) = delete;
    ~TSSHForwardChannel();

    // Listens on the first port from firstLocalPort on that is free, trying
    // portsToTry ports, and starts forwarding to destHost:destPort (as the
    // SSH server resolves it). Answers the port, or 0 when every port tried
    // is taken; nothing is left running then. The session belongs to the
    // channel's thread until Close.
    int Open(ssh_session session, const QString &destHost, int destPort, int firstLocalPort,
             int portsToTry);
    // Ends all forwarded connections, stops listening and joins the thread.
    void Close();

    bool IsOpen() const { return m_thread != nullptr; }

private:
    void DeliverPendingReports();

    // Lives on the opening thread: the pump's failures are logged there,
    // because the loggers are not made for use from several threads.
    std::unique_ptr<QObject> m_reportContext;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<TSSHTunnelPump> m_pump;
};
