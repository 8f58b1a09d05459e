#pragma once

#include <QThread>

#include <memory>

class QTcpServer;

// A TCP service on 127.0.0.1 for tunnel tests, on a thread of its own so a
// test can use blocking sockets against it. Echoes every byte back; on the
// byte 0x04 it answers "BYE" after the echo and closes the connection.
class TEchoServer
{
public:
    TEchoServer();
    ~TEchoServer();

    int Port() const { return m_port; }

private:
    void Start();
    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread: runs calls there
    QTcpServer *m_server = nullptr; // lives on m_thread
    int m_port = 0;
};
