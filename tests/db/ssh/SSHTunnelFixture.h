#pragma once

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/MemoryLogAppender.h"
#include "db/ssh/EchoServer.h"
#include "db/ssh/SSHTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// A tunnel aimed at the test SSH server and forwarding to an echo server,
// with its own empty key storage; the Global log is captured.
class SSHTunnelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server = TSSHTestServer::FromEnvironment();
        LB_REQUIRE_SSH_SERVER(m_server);
        ASSERT_TRUE(m_keyFolder.isValid());
        m_tunnel.KeyStorage().SetFolder(m_keyFolder.path());
        m_tunnel.SetKeyConfirmation(&m_confirmation);
        AimAtServer(m_tunnel, *m_server);
        m_tunnel.DestPort = m_echo.Port();
        m_tunnel.LocalPort = FreePortBlock(TSSHConnection::PortsToTry);
        ASSERT_NE(m_tunnel.LocalPort, 0);
        TLog::GetLogger()->AddAppender(&m_log);
    }

    void TearDown() override { TLog::GetLogger()->RemoveAppender(&m_log); }

    // Opens the tunnel; the test fails on an exception.
    void Open() { Open(m_tunnel); }
    static void Open(TSSHConnection &tunnel)
    {
        try {
            tunnel.Open();
        } catch (const AppException &e) {
            FAIL() << e.message().toStdString();
        }
    }

    // The message of a failing Open; empty when it succeeded.
    QString OpenFailure()
    {
        try {
            m_tunnel.Open();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }

    // The known-hosts file of m_tunnel.
    QString KnownHostsFile() const { return m_keyFolder.filePath(QStringLiteral("known_hosts")); }

    std::optional<TSSHTestServer> m_server;
    QTemporaryDir m_keyFolder;
    TRecordingConfirmation m_confirmation{true};
    TMemoryLogAppender m_log;
    TEchoServer m_echo;
    TSSHConnection m_tunnel;
};
