/*
 * Runs a loopback echo service on a thread of its own. The constructor moves a context object to
 * that thread and starts the listener there through a blocking call, so the listener and its
 * sockets deliver signals on that thread. The destructor deletes the listener there too before
 * stopping the thread.
 */
#include "db/ssh/EchoServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

void Echo(QTcpSocket *socket)
{
    const QByteArray data = socket->readAll();
    // Bytes after 0x04 in the same read are dropped, and 0x04 itself is not echoed.
    const qsizetype end = data.indexOf('\x04');
    if (end < 0) {
        socket->write(data);
        return;
    }
    socket->write(data.left(end) + "BYE");
    socket->disconnectFromHost();
}

} // namespace

TEchoServer::TEchoServer() : m_context(std::make_unique<QObject>())
{
    m_context->moveToThread(&m_thread);
    m_thread.start();
    // Blocks until Start has run, so m_port is set when the constructor returns.
    QMetaObject::invokeMethod(m_context.get(), [this] { Start(); }, Qt::BlockingQueuedConnection);
}

TEchoServer::~TEchoServer()
{
    QMetaObject::invokeMethod(m_context.get(), [this] { delete m_server; },
                              Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    m_context.reset();
}

void TEchoServer::Start()
{
    m_server = new QTcpServer;
    // Port 0 lets the system pick a free port.
    m_server->listen(QHostAddress::LocalHost, 0);
    m_port = m_server->serverPort();
    QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { Echo(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}
