#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The throwaway OpenSSH server started by tests/support/sshd.sh.
struct TSSHTestServer
{
    QString Host;
    int Port = 0;
    QString UserName;
    QString Password; // empty when the server runs without root
    QString KeyFile;
    QString HostKeyFile; // private host key; its public half has ".pub"

    static std::optional<TSSHTestServer> FromEnvironment()
    {
        if (qEnvironmentVariableIsEmpty("LB_SSH_PORT"))
            return std::nullopt;
        TSSHTestServer server;
        server.Host = qEnvironmentVariable("LB_SSH_HOST", QStringLiteral("127.0.0.1"));
        server.Port = qEnvironmentVariableIntValue("LB_SSH_PORT");
        server.UserName = qEnvironmentVariable("LB_SSH_USER");
        server.Password = qEnvironmentVariable("LB_SSH_PASSWORD");
        server.KeyFile = qEnvironmentVariable("LB_SSH_KEY");
        server.HostKeyFile = qEnvironmentVariable("LB_SSH_HOST_KEY_FILE");
        return server;
    }

    // A continuous integration run must not pass without the server.
    static bool MustRun() { return qEnvironmentVariable("CI") == QLatin1String("true"); }
};

// In a fixture's SetUp: skips the test when the server is missing, except in
// continuous integration where that is a failure.
#define LB_REQUIRE_SSH_SERVER(serverOptional)                                                  \
    do {                                                                                       \
        if (!(serverOptional)) {                                                               \
            if (TSSHTestServer::MustRun())                                                     \
                FAIL() << "LB_SSH_PORT is not set: run the tests through "                     \
                          "tests/support/with-servers.sh";                                     \
            GTEST_SKIP() << "no SSH test server (LB_SSH_PORT is not set)";                     \
        }                                                                                      \
    } while (false)
