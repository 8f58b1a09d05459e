// Logons of the DB2 and Oracle kinds (parts, dialog, messages, connection
// checks through the scripted driver) and of a PostgreSQL kind against the
// real test server, directly and through the SSH tunnel.
#include "app/RttiUtil.h"
#include "db/DBLogon.h"
#include "db/DBLogonFormInterface.h"
#include "db/UniConnection.h"
#include "db/UniProvider.h"
#include "db/access/DbQuery.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/dialect/ScriptedDatabase.h"
#include "db/logon/LogonFixture.h"
#include "db/oracle/OracleDBLogonOption.h"
#include "db/postgres/PostgreSQLUniProvider.h"
#include "db/ssh/SSHTestSupport.h"
#include "support/ErrorOf.h"
#include "support/PostgresTestServer.h"

#include <QObject>
#include <QUuid>
#include <functional>

// A logon dialog as the user-interface layer will register it: a component
// that implements the dialog interface. It records what the logon hands it.
class TRecordingLogonForm : public QObject, public IDBLogonForm
{
public:
    // Alive counts live instances, so tests can see when the logon creates and destroys its
    // dialog.
    explicit TRecordingLogonForm(QObject *owner) : QObject(owner) { ++Alive; }
    ~TRecordingLogonForm() override { --Alive; }

    void SetTunnel(TSSHConnection *tunnel) override { Tunnel = tunnel; }
    void SetLogonOption(TDBLogonOption *option) override { Option = option; }
    // Counts every call, so a test can tell how often the logon hands over its connection.
    void SetConnection(TDbConnection *connection) override
    {
        Connection = connection;
        ++ConnectionHandOvers;
    }

    static inline int Alive = 0;
    TSSHConnection *Tunnel = nullptr;
    TDBLogonOption *Option = nullptr;
    TDbConnection *Connection = nullptr;
    int ConnectionHandOvers = 0;
};

// A component that does not implement the dialog interface, registered to check that the logon
// refuses it.
class TPlainComponent : public QObject
{
public:
    using QObject::QObject;
};

namespace {

// Names the logon looks up for its dialog: a unit name, a dot, then the class name.
const QString kDB2Form = QStringLiteral("UDB2LogonForm.TDB2LogonForm");
const QString kOracleForm = QStringLiteral("UOracleLogonForm.TOracleLogonForm");

class DBLogonTest : public LogonFixture
{
protected:
    // Unregisters both dialog names so that a registration made in one test cannot reach the next.
    void TearDown() override
    {
        TRttiUtil::Unregister(kDB2Form);
        TRttiUtil::Unregister(kOracleForm);
        LogonFixture::TearDown();
    }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort()
    {
        // Binding port 0 lets the system choose a free port. Closing the probe frees it, so
        // connects there are refused unless something else takes the port meanwhile. 0 means
        // binding failed.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 0;
        const int port = probe.serverPort();
        probe.close();
        return port;
    }

    // Each server session has its own backend process id, so a different id shows a new session.
    static qint64 BackendPid(TDbConnection &connection)
    {
        TDbQuery query(&connection);
        query.setSql(QStringLiteral("select pg_backend_pid()"));
        query.open();
        return query.toInt64(0);
    }

    // Ends the session of that backend from a second connection, as a
    // server restart or an administrator would.
    static void TerminateBackend(qint64 pid)
    {
        TDbConnection admin;
        PostgresTestServer::Configure(admin);
        admin.open();
        TDbQuery query(&admin);
        query.setSql(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
        query.open();
        // The boolean result reads back as the text "True".
        ASSERT_EQ(query.text(0), "True");
    }
};

TEST_F(DBLogonTest, NewLogonHoldsTheKindsPartsAndNoDialogYet)
{
    const QList<QPair<QString, QString>> kinds = {{"DB2", "TDB2DBLogonOption"}, {"Oracle", "TOracleDBLogonOption"}};
    for (const auto &[kind, optionClass] : kinds) {
        // Reset for each kind because the counter is static and shared with other tests.
        TRecordingLogonForm::Alive = 0;
        // For DB2 this builds the same name as kDB2Form. With the class available, a zero count
        // after construction shows the logon waits until the dialog is asked for.
        TRttiUtil::RegisterComponent<TRecordingLogonForm>(QLatin1Char('U') + kind + "LogonForm.T" + kind + "LogonForm");
        TDBLogon logon(kind);
        EXPECT_EQ(logon.GetKindName(), kind);
        EXPECT_EQ(logon.GetProvider().GetProviderName(), kind);
        EXPECT_EQ(logon.GetConnection().providerName(), kind);
        // Login prompting is off, so opening never waits on a prompt.
        EXPECT_FALSE(logon.GetConnection().loginPrompt());
        ASSERT_NE(logon.GetLogonOption(), nullptr);
        EXPECT_EQ(logon.GetLogonOption()->ClassName(), optionClass);
        EXPECT_FALSE(logon.IsConnected());
        EXPECT_FALSE(logon.GetTunnel().IsOpen());
        EXPECT_EQ(TRecordingLogonForm::Alive, 0) << "no window before the dialog is asked for";
    }
}

TEST_F(DBLogonTest, DialogIsCreatedByNameOnFirstUseAndHandedTheParts)
{
    TRecordingLogonForm::Alive = 0;
    {
        TDBLogon logon(QStringLiteral("DB2"));
        // Before registration the lookup fails by name, and the logon can still be asked again
        // afterwards.
        EXPECT_EQ(ErrorOf([&] { logon.GetLogonForm(); }), "Can not find class type: " + kDB2Form);

        TRttiUtil::RegisterComponent<TRecordingLogonForm>(kDB2Form);
        auto *form = dynamic_cast<TRecordingLogonForm *>(logon.GetLogonForm());
        ASSERT_NE(form, nullptr);
        // The dialog has no Qt parent, so the logon itself ends its life; Alive back at 0 after
        // the scope shows it does.
        EXPECT_EQ(form->parent(), nullptr);
        EXPECT_EQ(form->Tunnel, &logon.GetTunnel());
        EXPECT_EQ(form->Option, logon.GetLogonOption());
        EXPECT_EQ(form->Connection, &logon.GetConnection());
        // A second request returns the same dialog but hands the connection over again, hence a
        // count of 2 after two calls.
        EXPECT_EQ(logon.GetLogonForm(), form);
        EXPECT_EQ(form->ConnectionHandOvers, 2);
        EXPECT_EQ(TRecordingLogonForm::Alive, 1);
    }
    EXPECT_EQ(TRecordingLogonForm::Alive, 0);
}

TEST_F(DBLogonTest, ComponentThatIsNoDialogIsRefused)
{
    // Registered under the Oracle dialog's name, so the lookup finds a class that fails the cast.
    TRttiUtil::RegisterComponent<TPlainComponent>(kOracleForm);
    TDBLogon logon(QStringLiteral("Oracle"));
    EXPECT_EQ(ErrorOf([&] { logon.GetLogonForm(); }),
              "Cast Error: TComponent to TDBLogonForm, Real type: TPlainComponent");
}

TEST_F(DBLogonTest, KindWithoutItsClassesIsRefusedByName)
{
    // The provider class is looked up first. Registering the PostgreSQL provider under the Sybase
    // provider name gets past that lookup, so the next missing class, the logon option, is the one
    // reported.
    EXPECT_EQ(ErrorOf([] { TDBLogon logon(QStringLiteral("Informix")); }),
              "Can not find class type: InformixUniProvider.TInformixUniProvider");
    TRttiUtil::RegisterComponent<TPostgreSQLUniProvider>(QStringLiteral("SybaseUniProvider.TSybaseUniProvider"));
    EXPECT_EQ(ErrorOf([] { TDBLogon logon(QStringLiteral("Sybase")); }),
              "Can not find class type: USybaseDBLogonOption.TSybaseDBLogonOption");
    // Removed so that later tests no longer find a Sybase provider.
    TRttiUtil::Unregister(QStringLiteral("SybaseUniProvider.TSybaseUniProvider"));
}

TEST_F(DBLogonTest, DB2CommandLineWithoutPortFailsWhileConfiguring)
{
    TDBLogon logon(QStringLiteral("DB2"));
    const QStringList params = {"db2_username=db2inst1", "db2_password=secret", "db2_server=SAMPLE"};
    // Without db2_port the empty port text fails integer conversion while the logon is being
    // configured, before any connect.
    EXPECT_EQ(ErrorOf([&] { logon.LogonByParams(params); }), "'' is not a valid integer value");
    EXPECT_FALSE(logon.IsConnected());
}

TEST_F(DBLogonTest, MissingOdbcDriverIsNamedWithHowToRegisterIt)
{
    // Points both kinds' ODBC driver settings at driver names that are not installed, so the logon
    // fails at the driver lookup with a message naming the driver.
    ConfigureOdbcDriver(QStringLiteral("DB2Driver"), QStringLiteral("Lumenbridge Missing DB2"));
    ConfigureOdbcDriver(QStringLiteral("OracleDriver"), QStringLiteral("Lumenbridge Missing Oracle"));

    TDBLogon db2(QStringLiteral("DB2"));
    const QString db2Error = ErrorOf([&] {
        db2.LogonByParams({"db2_username=db2inst1", "db2_password=secret", "db2_server=SAMPLE",
                           "db2_hostname=127.0.0.1", "db2_port=50000", "db2_protocol=TCPIP"});
    });
    // The command-line logon names the database by its db2_server value.
    EXPECT_TRUE(db2Error.startsWith("Can not via cmd login database SAMPLE. ODBC driver \"Lumenbridge Missing DB2\" "
                                    "is not installed or not registered"))
        << db2Error.toStdString();
    EXPECT_TRUE(db2Error.contains("IBM Data Server Driver for ODBC and CLI")) << db2Error.toStdString();
    EXPECT_TRUE(db2Error.contains("odbcinst -i -d")) << db2Error.toStdString();
    EXPECT_FALSE(db2.IsConnected());

    TDBLogon oracle(QStringLiteral("Oracle"));
    const QString ini = WriteIni(QStringLiteral("TargetDB"), {{"Username", "scott"},
                                                              {"Password", "tiger"},
                                                              {"Protocol", "TCP/IP Connect"},
                                                              {"Server", "127.0.0.1"},
                                                              {"Port", "1521"},
                                                              {"Database", "ORCL"}});
    const QString oracleError = ErrorOf([&] { oracle.LogonByIni(ini, QStringLiteral("TargetDB")); });
    // For an Oracle profile the database is named server:port:database, built from the profile's
    // fields.
    EXPECT_TRUE(oracleError.startsWith("Can not via ini login database 127.0.0.1:1521:ORCL. ODBC driver "
                                       "\"Lumenbridge Missing Oracle\" is not installed or not registered"))
        << oracleError.toStdString();
    EXPECT_TRUE(oracleError.contains("Oracle Instant Client")) << oracleError.toStdString();
    // The Direct option is set on the connection even though the connect failed.
    EXPECT_EQ(oracle.GetConnection().specificOption("Direct"), "True");
}

TEST_F(DBLogonTest, SshFailureIsReportedAsSuchAndNothingIsLeftOpen)
{
    TDBLogon logon(QStringLiteral("DB2"));
    // The SSH port has no listener, so the tunnel fails at connect.
    const int sshPort = ClosedPort();
    ASSERT_NE(sshPort, 0);
    const QString ini = WriteIni(QStringLiteral("SourceDB"), {{"Username", "db2inst1"},
                                                              {"Password", "secret"},
                                                              {"Database", "SAMPLE"},
                                                              {"Hostname", "db2.example"},
                                                              {"Port", "50000"},
                                                              {"UseSSH", "1"},
                                                              {"SSHHost", "127.0.0.1"},
                                                              {"SSHPort", QString::number(sshPort)},
                                                              {"SSHUserName", "tunnel"}});
    const QString error = ErrorOf([&] { logon.LogonByIni(ini, QStringLiteral("SourceDB")); });
    // The SSH error follows the prefix and must add text of its own.
    EXPECT_TRUE(error.startsWith("Can not via ini login database SAMPLE. At SSH connect: ")) << error.toStdString();
    EXPECT_GT(error.size(), QStringLiteral("Can not via ini login database SAMPLE. At SSH connect: ").size());
    // The tunnel's target port comes from the profile and is set before the SSH connect fails.
    EXPECT_EQ(logon.GetTunnel().DestPort, 50000);
    EXPECT_FALSE(logon.GetTunnel().IsOpen());
    EXPECT_FALSE(logon.IsConnected());
    // The connection keeps the profile's host rather than the local end of the tunnel.
    EXPECT_EQ(logon.GetConnection().server(), "db2.example") << "not pointed at a tunnel that is not there";
}

// The kinds' test queries, answered by the scripted driver.
class EnsureConnectedTest : public DBLogonTest, public ::testing::WithParamInterface<std::pair<const char *, const char *>>
{
protected:
    // A fresh UUID gives each test's database its own name in the process-wide registry.
    EnsureConnectedTest() : Database(QStringLiteral("logon-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

    void SetUp() override
    {
        DBLogonTest::SetUp();
        // The kind comes from the parameter. The connection is opened on the script before each
        // test, and opening sends no statement, so the log starts empty.
        Logon = std::make_unique<TDBLogon>(QString::fromLatin1(GetParam().first));
        TUniConnection &connection = Logon->GetConnection();
        connection.setServer(QStringLiteral("scripted"));
        connection.setDatabase(Database.name());
        connection.setSpecificOption(QStringLiteral("TestDriver"), QStringLiteral("scripted"));
        connection.open();
    }

    QString TestQuery() const { return QString::fromLatin1(GetParam().second); }

    TScriptedDatabase Database;
    std::unique_ptr<TDBLogon> Logon;
};

TEST_P(EnsureConnectedTest, AnsweredTestQueryMeansConnected)
{
    // One row with one column is enough for the kind's test query.
    Database.answer(TestQuery(), {QStringLiteral("T")}, {{QVariant(QStringLiteral("12:00:00"))}});
    EXPECT_TRUE(Logon->EnsureConnected());
    // Exactly one statement, the test query, and no reconnect.
    EXPECT_EQ(Database.log(), QStringList{TestQuery()});
    EXPECT_TRUE(UserMessages.Messages.isEmpty());
}

TEST_P(EnsureConnectedTest, FailedTestQueryOpensTheConnectionAgain)
{
    // A failing test query counts as a lost session. The reconnect succeeds because the scripted
    // database still exists, it sends no statement of its own, and no message is shown.
    Database.fail(TestQuery(), QStringLiteral("Communication link failure"), QStringLiteral("08S01"));
    EXPECT_TRUE(Logon->EnsureConnected());
    EXPECT_TRUE(Logon->IsConnected());
    EXPECT_EQ(Database.log(), QStringList{TestQuery()});
    EXPECT_TRUE(UserMessages.Messages.isEmpty());
}

TEST_P(EnsureConnectedTest, ReconnectErrorIsShownAndAnsweredFalse)
{
    // Disconnecting first and pointing at an unregistered name makes the reconnect fail in
    // TScriptedDriver::connect.
    Logon->Disconnect();
    Logon->GetConnection().setDatabase(QStringLiteral("no-such-scripted-database"));
    EXPECT_FALSE(Logon->EnsureConnected());
    EXPECT_FALSE(Logon->IsConnected());
    ASSERT_EQ(UserMessages.Messages.size(), 1);
    EXPECT_TRUE(UserMessages.Messages.first().contains("No scripted database named \"no-such-scripted-database\""))
        << UserMessages.Messages.first().toStdString();
    // The logon does not send the test query on a closed connection before trying to reconnect.
    EXPECT_TRUE(Database.log().isEmpty()) << "no query is sent on a closed connection";
}

// The name generator uses the kind, so the tests are named by DB2 and Oracle.
INSTANTIATE_TEST_SUITE_P(Kinds, EnsureConnectedTest,
                         ::testing::Values(std::make_pair("DB2", "select current time from (values 1) as test"),
                                           std::make_pair("Oracle", "select sysdate from dual")),
                         [](const auto &info) { return std::string(info.param.first); });

TEST_F(DBLogonTest, LogsOnToTheTestServerByIniAndByParams)
{
    // Skips unless the PostgreSQL test server is configured.
    LB_REQUIRE_POSTGRES();
    TDBLogon logon(QStringLiteral("Postgres"));
    const QString ini = WriteIni(QStringLiteral("SourceDB"), PostgresSection());
    EXPECT_TRUE(logon.LogonByIni(ini, QStringLiteral("SourceDB")));
    EXPECT_TRUE(logon.IsConnected());
    EXPECT_TRUE(logon.EnsureConnected());
    // The display name is user@host:port:database from the test server's settings.
    EXPECT_EQ(logon.GetDisplayName(), TTestServers::value("LB_PG_USER") + "@" + TTestServers::value("LB_PG_HOST") + ":"
                                          + TTestServers::value("LB_PG_PORT") + ":" + TTestServers::value("LB_PG_DATABASE"));
    logon.Disconnect();
    EXPECT_FALSE(logon.IsConnected());

    // The same logon object logs on again, now by parameters, after Disconnect.
    EXPECT_TRUE(logon.LogonByParams(PostgresTestServer::LogonParams()));
    EXPECT_GT(BackendPid(logon.GetConnection()), 0);
}

TEST_F(DBLogonTest, WrongCredentialsAndUnreachableServerSayWhatFailed)
{
    LB_REQUIRE_POSTGRES();
    const QString database = TTestServers::value("LB_PG_DATABASE");
    struct TCase
    {
        const char *name;
        QString key;
        QString value;
        QString reason;
    };
    // Each case changes one key of a working profile; reason is a substring the error must
    // contain, ignoring case.
    const QList<TCase> cases = {
        {"wrong password", "Password", "not-the-password", "password authentication failed"},
        {"unknown user", "Username", "lb_nobody", "lb_nobody"},
        {"unreachable server", "Port", QString::number(ClosedPort()), "refused"},
    };
    for (const TCase &c : cases) {
        QMap<QString, QString> section = PostgresSection();
        section.insert(c.key, c.value);
        TDBLogon logon(QStringLiteral("Postgres"));
        // Each case writes its own profile under the section name Bad.
        const QString error = ErrorOf([&] { logon.LogonByIni(WriteIni(QStringLiteral("Bad"), section), "Bad"); });
        EXPECT_TRUE(error.startsWith("Can not via ini login database " + database + ". ")) << c.name << ": "
                                                                                            << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason, Qt::CaseInsensitive)) << c.name << ": " << error.toStdString();
        EXPECT_FALSE(logon.IsConnected()) << c.name;
    }
}

TEST_F(DBLogonTest, EnsureConnectedReconnectsAfterTheServerEndedTheSession)
{
    LB_REQUIRE_POSTGRES();
    TDBLogon logon(QStringLiteral("Postgres"));
    ASSERT_TRUE(logon.LogonByIni(WriteIni(QStringLiteral("SourceDB"), PostgresSection()), QStringLiteral("SourceDB")));
    const qint64 firstPid = BackendPid(logon.GetConnection());
    // The session is ended from outside; the logon only notices when EnsureConnected runs its test
    // query.
    TerminateBackend(firstPid);

    EXPECT_TRUE(logon.EnsureConnected());
    EXPECT_TRUE(UserMessages.Messages.isEmpty());
    // A different backend id shows that the reconnect opened a new session.
    EXPECT_NE(BackendPid(logon.GetConnection()), firstPid);

    // The password changed in the meantime: the reconnect fails, and says why.
    TerminateBackend(BackendPid(logon.GetConnection()));
    // The changed password makes the reconnect fail with the server's authentication error, shown
    // to the user exactly once.
    logon.GetConnection().setPassword(QStringLiteral("changed-meanwhile"));
    EXPECT_FALSE(logon.EnsureConnected());
    ASSERT_EQ(UserMessages.Messages.size(), 1);
    EXPECT_TRUE(UserMessages.Messages.first().contains("password authentication failed"))
        << UserMessages.Messages.first().toStdString();
}

// Logons whose profile asks for the SSH tunnel, against the test SSH server
// that forwards to the PostgreSQL test server on the same host.
class DBLogonThroughTunnelTest : public DBLogonTest
{
protected:
    void SetUp() override
    {
        DBLogonTest::SetUp();
        // Skips unless both the SSH test server and the PostgreSQL test server are configured.
        m_server = TSSHTestServer::FromEnvironment();
        LB_REQUIRE_SSH_SERVER(m_server);
        LB_REQUIRE_POSTGRES();
    }

    // Adds the SSH keys to a copy of the section, leaving the caller's map unchanged.
    QMap<QString, QString> WithSsh(QMap<QString, QString> section) const
    {
        section.insert(QStringLiteral("UseSSH"), QStringLiteral("1"));
        section.insert(QStringLiteral("SSHHost"), m_server->Host);
        section.insert(QStringLiteral("SSHPort"), QString::number(m_server->Port));
        section.insert(QStringLiteral("SSHUserName"), m_server->UserName);
        section.insert(QStringLiteral("SSHPassword"), m_server->Password);
        return section;
    }

    // The parts of the tunnel that profiles do not carry: who confirms the
    // server key, the key file when the server takes no password, and a
    // block of free local ports.
    void PrepareTunnel(TDBLogon &logon)
    {
        TSSHConnection &tunnel = logon.GetTunnel();
        tunnel.SetKeyConfirmation(&m_confirmation);
        // A test server with no password takes key authentication from the configured key file.
        if (m_server->Password.isEmpty()) {
            tunnel.AuthKind = QStringLiteral("PublicKey");
            tunnel.PrivateKeyFile = m_server->KeyFile;
        }
        // Reserves PortsToTry free local ports starting at LocalPort; 0 is treated as a failure.
        tunnel.LocalPort = FreePortBlock(TSSHConnection::PortsToTry);
        ASSERT_NE(tunnel.LocalPort, 0);
    }

    std::optional<TSSHTestServer> m_server;
    TRecordingConfirmation m_confirmation{true};
};

TEST_F(DBLogonThroughTunnelTest, ConnectionGoesThroughTheTunnelToTheDatabasePort)
{
    TDBLogon logon(QStringLiteral("Postgres"));
    PrepareTunnel(logon);
    const int pgPort = TTestServers::value("LB_PG_PORT").toInt();
    ASSERT_TRUE(logon.LogonByIni(WriteIni(QStringLiteral("SourceDB"), WithSsh(PostgresSection())),
                                 QStringLiteral("SourceDB")));
    TSSHConnection &tunnel = logon.GetTunnel();
    EXPECT_TRUE(tunnel.IsOpen());
    EXPECT_EQ(tunnel.DestPort, pgPort);
    // The connection was rewritten to the tunnel's local end.
    EXPECT_EQ(logon.GetConnection().server(), "127.0.0.1");
    EXPECT_EQ(logon.GetConnection().port(), tunnel.LocalPort);
    // The local port differs from the database port, so seeing the database port in the query
    // below shows the traffic was forwarded.
    EXPECT_NE(tunnel.LocalPort, pgPort);

    TDbQuery query(&logon.GetConnection());
    query.setSql(QStringLiteral("select inet_server_port()"));
    query.open();
    EXPECT_EQ(query.toInt32(0), pgPort) << "the session reached the database behind the tunnel";
    query.close();

    logon.Disconnect();
    EXPECT_FALSE(logon.IsConnected());
    // Disconnect closes the tunnel as well as the connection.
    EXPECT_FALSE(tunnel.IsOpen());
}

TEST_F(DBLogonThroughTunnelTest, OracleSpecIsRewrittenToTheTunnelAndAFailedConnectClosesIt)
{
    // A missing Oracle ODBC driver makes the connect fail after the tunnel has opened.
    ConfigureOdbcDriver(QStringLiteral("OracleDriver"), QStringLiteral("Lumenbridge Missing Oracle"));
    TDBLogon logon(QStringLiteral("Oracle"));
    PrepareTunnel(logon);
    const QString pgPort = TTestServers::value("LB_PG_PORT");
    // The tunnel forwards to the PostgreSQL port; no Oracle service is needed because the connect
    // fails at the driver lookup.
    const QString ini = WriteIni(QStringLiteral("TargetDB"), WithSsh({{"Username", "scott"},
                                                                      {"Password", "tiger"},
                                                                      {"Protocol", "TCP/IP Connect"},
                                                                      {"Server", "db.internal"},
                                                                      {"Port", pgPort},
                                                                      {"Database", "ORCL"}}));
    const QString error = ErrorOf([&] { logon.LogonByIni(ini, QStringLiteral("TargetDB")); });
    // The rewritten spec is the tunnel's local end and port followed by the profile's database
    // name.
    const QString tunnelSpec = "127.0.0.1:" + QString::number(logon.GetTunnel().LocalPort) + ":ORCL";
    EXPECT_TRUE(error.startsWith("Can not via ini login database " + tunnelSpec + ". ODBC driver \"Lumenbridge Missing Oracle\""))
        << error.toStdString();
    EXPECT_EQ(logon.GetTunnel().DestPort, pgPort.toInt());
    EXPECT_EQ(logon.GetConnection().server(), tunnelSpec);
    // The failed connect closed the tunnel again.
    EXPECT_FALSE(logon.GetTunnel().IsOpen());
}

} // namespace
