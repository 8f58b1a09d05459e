/*
 * Manages one logon of a database kind. The constructor creates the provider with its configured
 * driver, the connection, an SSH tunnel object and the logon option, and shows the option the new
 * connection. LogonByIni and LogonByParams both load the option, assign it to the connection and
 * the tunnel, connect, then let the option act on the connection. Only the ini path opens the
 * tunnel, before connecting, because doing so points the connection at the tunnel's local end.
 * Open failures are rethrown with a prefix and the database name. The destructor and Disconnect
 * close the connection before the tunnel.
 */
#include "db/DBLogon.h"

#include "app/AppException.h"
#include "app/Settings.h"
#include "app/UserMessage.h"
#include "db/DBHelper.h"
#include "db/DBLogonFormInterface.h"
#include "db/DBLogonOption.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "db/UniProvider.h"
#include "db/access/DbQuery.h"
#include "db/ssh/SSHConnection.h"

namespace {

const QString kTunnelHost = QStringLiteral("127.0.0.1");

// A database spec "host:port:service" kept in the Server property (the
// Oracle kind); the port and the service when the text has that form.
bool SplitServerSpec(const QString &server, int &port, QString &service)
{
    const QStringList parts = server.split(QLatin1Char(':'));
    // "db1:1521:svc" gives port 1521 and service "svc"; any other number of parts fails.
    if (parts.size() != 3)
        return false;
    bool isNumber = false;
    port = parts[1].trimmed().toInt(&isNumber);
    service = parts[2];
    return isNumber;
}

} // namespace

TDBLogon::TDBLogon(const QString &kindName) : m_kindName(kindName)
{
    m_provider = TUniProvider::CreateForKind(kindName);
    m_provider->ApplyConfiguredDriver(Settings::ConfigFile());
    m_connection = TDBObjectFactory::CreateConnection(kindName);
    m_tunnel = std::make_unique<TSSHConnection>();
    m_logonOption = TDBObjectFactory::CreateDBLogonOption(kindName);
    m_logonOption->ConnectionCreated(*m_connection);
}

TDBLogon::~TDBLogon()
{
    // The form holds the option and tunnel as plain pointers, so it goes first, then the option.
    m_logonForm.reset();
    m_logonOption.reset();
    // Log off from the database while the tunnel still carries the session.
    m_connection->close();
    m_tunnel->Close();
}

IDBLogonForm *TDBLogon::GetLogonForm()
{
    if (!m_logonForm) {
        std::unique_ptr<IDBLogonForm> form = TDBObjectFactory::CreateLogonForm(m_kindName);
        form->SetTunnel(m_tunnel.get());
        form->SetLogonOption(m_logonOption.get());
        m_logonForm = std::move(form);
    }
    // The form is reused, but it is always pointed at this logon's connection before being
    // returned.
    m_logonForm->SetConnection(m_connection.get());
    return m_logonForm.get();
}

bool TDBLogon::LogonByIni(const QString &fileName, const QString &section)
{
    m_logonOption->LoadFromIni(fileName, section);
    m_logonOption->AssignToConnectionAndTunnel(*m_connection, *m_tunnel);
    const QString prefix = QStringLiteral("Can not via ini login database ");
    // The tunnel opens before the connect because ConnectThroughTunnel rewrites the server and
    // port the connect uses.
    if (m_logonOption->UseSSH) {
        try {
            ConnectThroughTunnel();
        } catch (const AppException &e) {
            throw AppException(prefix + DatabaseForMessages() + QStringLiteral(". At SSH connect: ") + e.message());
        }
    }
    try {
        Connect(prefix);
    } catch (const AppException &) {
        // A tunnel without its database connection would only hold a port.
        if (m_logonOption->UseSSH)
            m_tunnel->Close();
        throw;
    }
    // Connect throws on failure, so AfterLogon only runs after an open that raised nothing.
    const bool connected = IsConnected();
    m_logonOption->AfterLogon(*m_connection);
    return connected;
}

bool TDBLogon::LogonByParams(const QStringList &params)
{
    m_logonOption->LoadFromParams(params);
    m_logonOption->AssignToConnectionAndTunnel(*m_connection, *m_tunnel);
    // This path never opens the tunnel.
    Connect(QStringLiteral("Can not via cmd login database "));
    const bool connected = IsConnected();
    m_logonOption->AfterLogon(*m_connection);
    return connected;
}

void TDBLogon::Connect(const QString &failurePrefix)
{
    try {
        m_connection->open();
    } catch (const AppException &e) {
        throw AppException(failurePrefix + DatabaseForMessages() + QStringLiteral(". ") + e.message());
    }
}

QString TDBLogon::DatabaseForMessages() const
{
    // Messages name the database, or the server when no database is set.
    return m_connection->database().isEmpty() ? m_connection->server() : m_connection->database();
}

void TDBLogon::ConnectThroughTunnel()
{
    int destPort = m_connection->port();
    QString service;
    // The server text is parsed only when no positive port is set. Port 0 with server
    // "db1:1521:svc" makes the tunnel target port 1521.
    const bool specInServer = destPort <= 0 && SplitServerSpec(m_connection->server(), destPort, service);
    // The target port must be set before Open.
    m_tunnel->DestPort = destPort;
    m_tunnel->Open();
    if (specInServer) {
        m_connection->setServer(kTunnelHost + QLatin1Char(':') + QString::number(m_tunnel->LocalPort)
                                + QLatin1Char(':') + service);
        return;
    }
    m_connection->setServer(kTunnelHost);
    m_connection->setPort(m_tunnel->LocalPort);
}

bool TDBLogon::EnsureConnected()
{
    try {
        // A false answer or an exception from the check both lead to the reconnect.
        if (RunTestQuery())
            return true;
    } catch (const std::exception &) {
        // A failed check is answered by connecting again below.
    }
    Reconnect();
    return IsConnected();
}

bool TDBLogon::RunTestQuery() const
{
    // With no test query for the provider, the check falls back to the connection's connected
    // flag.
    const QString sql = TDBObjectFactory::CreateDBHelper(m_connection->providerName())->GetTestQuery();
    if (sql.isEmpty())
        return m_connection->connected();
    TDbQuery query(m_connection.get());
    query.setParamCheck(false);
    query.setSql(sql);
    query.execute();
    // Success means the statement ran without throwing; no rows are read.
    return true;
}

void TDBLogon::Reconnect()
{
    try {
        m_connection->open();
    } catch (const std::exception &e) {
        // An AppException's message is preferred, and any other exception's what() text is read as
        // UTF-8. The error is shown, not thrown, so EnsureConnected returns the connection state.
        const auto *appError = dynamic_cast<const AppException *>(&e);
        UserMessage().ShowMessage(appError ? appError->message() : QString::fromUtf8(e.what()));
    }
}

void TDBLogon::Disconnect()
{
    // The connection closes first, as in the destructor, while the tunnel still carries it.
    m_connection->close();
    m_tunnel->Close();
}

bool TDBLogon::IsConnected() const
{
    return m_connection->connected();
}

QString TDBLogon::GetDisplayName() const
{
    return m_logonOption->GetProfileName(*m_connection);
}
