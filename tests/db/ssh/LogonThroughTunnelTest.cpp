#include "app/MyIniFile.h"
#include "db/SSHConnectionOption.h"
#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/ssh/SSHTunnelFixture.h"

#include <gtest/gtest.h>

namespace {

// The whole way an unattended logon takes: a logon section with SSH
// settings configures a connection and the tunnel, the connection is
// redirected to the tunnel's local port and logs on to a real database
// behind it. PostgreSQL stands in for the database kind, which cannot run
// here; the DB2 option fills the same connection properties.
class LogonThroughTunnelTest : public SSHTunnelFixture
{
protected:
    void SetUp() override
    {
        SSHTunnelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *name : {"LB_PG_PORT", "LB_ODBC_PG_DRIVER", "ODBCSYSINI"}) {
            if (qEnvironmentVariableIsEmpty(name)) {
                if (TSSHTestServer::MustRun())
                    FAIL() << name << " is not set";
                GTEST_SKIP() << name << " is not set: run through tests/support/with-servers.sh";
            }
        }
        if (m_server->Password.isEmpty())
            GTEST_SKIP() << "the test server offers no password logon without root";
    }

    // A logon section as the batch-file generator writes it.
    QString WriteLogonSection()
    {
        TDB2DBLogonOption option;
        option.Username = qEnvironmentVariable("LB_PG_USER");
        option.Password = qEnvironmentVariable("LB_PG_PASSWORD");
        option.Database = qEnvironmentVariable("LB_PG_DATABASE");
        option.Protocol = QStringLiteral("TCPIP");
        option.Hostname = QStringLiteral("db.behind.the.gateway"); // replaced by the tunnel
        option.Port = qEnvironmentVariable("LB_PG_PORT");
        option.UseSSH = true;
        option.SSHOption->SSHHost = m_server->Host;
        option.SSHOption->SSHPort = m_server->Port;
        option.SSHOption->SSHUserName = m_server->UserName;
        option.SSHOption->SSHPassword = m_server->Password;
        const QString file = m_keyFolder.filePath(QStringLiteral("job.uld"));
        option.SaveToIni(file, QStringLiteral("SourceDB"));
        return file;
    }
};

TEST_F(LogonThroughTunnelTest, IniLogonReachesTheDatabaseThroughTheTunnel)
{
    const QString file = WriteLogonSection();
    TDB2DBLogonOption option;
    option.LoadFromIni(file, QStringLiteral("SourceDB"));
    ASSERT_TRUE(option.UseSSH);
    TMyIniFile ini(file);
    EXPECT_NE(ini.ReadString(QStringLiteral("SourceDB"), QStringLiteral("SSHPassword"), QString()), m_server->Password);

    TDbProviderMap::instance().setOdbcDriverName(QStringLiteral("PostgreSQL"), qEnvironmentVariable("LB_ODBC_PG_DRIVER"));
    TDbConnection connection;
    connection.setProviderName(QStringLiteral("PostgreSQL"));
    TSSHConnection tunnel;
    tunnel.KeyStorage().SetFolder(m_keyFolder.path());
    tunnel.SetKeyConfirmation(&m_confirmation);
    tunnel.LocalPort = m_tunnel.LocalPort;
    option.AssignToConnectionAndTunnel(connection, tunnel);
    EXPECT_EQ(tunnel.Host, m_server->Host);
    EXPECT_EQ(tunnel.Password, m_server->Password);

    tunnel.DestPort = connection.port();
    Open(tunnel);
    connection.setServer(QStringLiteral("127.0.0.1"));
    connection.setPort(tunnel.LocalPort);
    try {
        connection.open();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    EXPECT_TRUE(connection.connected());
    EXPECT_FALSE(connection.serverVersion().isEmpty());

    connection.close();
    tunnel.Close();
    EXPECT_TRUE(PortIsFree(tunnel.LocalPort));
}

} // namespace
