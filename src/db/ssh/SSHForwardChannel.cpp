#include "db/ssh/SSHForwardChannel.h"

#include "app/Log.h"
#include "app/Logger.h"
#include "db/ssh/SSHTunnelPump.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

TSSHForwardChannel::TSSHForwardChannel() = default;

TSSHForwardChannel::~TSSHForwardChannel()
{
    Close();
}

int TSSHForwardChannel::Open(ssh_session session, const QString &destHost, int destPort,
                             int firstLocalPort, int portsToTry)
{
    Close();
    m_reportContext = std::make_unique<QObject>();
    QObject *context = m_reportContext.get();
    auto report = [context](const QString &message) {
        QMetaObject::invokeMethod(
            context, [message] { TLog::GetLogger()->Error(message); }, Qt::QueuedConnection);
    };
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("SSH tunnel"));
    m_pump = std::make_unique<TSSHTunnelPump>(session, destHost, destPort, report);
    // The listener and the sockets must be created on the thread that pumps
    // them, so listening happens there while this thread waits.
    m_pump->moveToThread(m_thread.get());
    m_thread->start();
    int port = 0;
    QMetaObject::invokeMethod(
        m_pump.get(), [&] { port = m_pump->Listen(firstLocalPort, portsToTry); },
        Qt::BlockingQueuedConnection);
    if (port == 0)
        Close();
    return port;
}

void TSSHForwardChannel::Close()
{
    if (!m_thread)
        return;
    QMetaObject::invokeMethod(m_pump.get(), [this] { m_pump->Shutdown(); },
                              Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    // The thread has ended: nothing runs on the pump's behalf any more.
    m_pump.reset();
    m_thread.reset();
    DeliverPendingReports();
}

void TSSHForwardChannel::DeliverPendingReports()
{
    // Reports still queued (no event loop ran since) are logged now rather
    // than dropped with their context.
    QCoreApplication::sendPostedEvents(m_reportContext.get(), QEvent::MetaCall);
    m_reportContext.reset();
}
