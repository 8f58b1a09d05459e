#include "db/postgres/PostgresDBLogonOption.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/LogonParamUtil.h"
#include "db/access/DbConnection.h"

using LogonParamUtil::CmdLineParam;
using LogonParamUtil::ParamValueOr;

namespace {

QString OrDefaultPort(const QString &port)
{
    return port.trimmed().isEmpty() ? TPostgresDBLogonOption::DefaultPort() : port.trimmed();
}

} // namespace

QString TPostgresDBLogonOption::GetDBType() const
{
    return QStringLiteral("Postgres");
}

bool TPostgresDBLogonOption::Validate()
{
    if (Server.trimmed().isEmpty())
        LastError = QStringLiteral("Please enter Server.");
    else if (Database.trimmed().isEmpty())
        LastError = QStringLiteral("Please enter Database.");
    else if (Username.isEmpty())
        LastError = QStringLiteral("Please enter Username.");
    else
        return true;
    return false;
}

void TPostgresDBLogonOption::LoadFromParams(const QStringList &params)
{
    Server = ParamValueOr(params, QStringLiteral("postgres_server"), QStringLiteral("server"));
    Port = OrDefaultPort(ParamValueOr(params, QStringLiteral("postgres_port"), QStringLiteral("port")));
    Database = ParamValueOr(params, QStringLiteral("postgres_database"), QStringLiteral("database"));
    Username = ParamValueOr(params, QStringLiteral("postgres_username"), QStringLiteral("username"));
    Password = ParamValueOr(params, QStringLiteral("postgres_password"), QStringLiteral("password"));
}

QString TPostgresDBLogonOption::GetCmdLineParams() const
{
    return CmdLineParam(QStringLiteral("postgres_server"), Server) + CmdLineParam(QStringLiteral("postgres_port"), Port)
        + CmdLineParam(QStringLiteral("postgres_database"), Database)
        + CmdLineParam(QStringLiteral("postgres_username"), Username)
        + CmdLineParam(QStringLiteral("postgres_password"), Password);
}

void TPostgresDBLogonOption::AssignToConnection(TDbConnection &connection) const
{
    bool isNumber = false;
    const int port = OrDefaultPort(Port).toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535)
        throw AppException(QStringLiteral("'%1' is not a valid port number").arg(Port));
    connection.setServer(Server.trimmed());
    connection.setPort(port);
    connection.setDatabase(Database.trimmed());
    connection.setUsername(Username);
    connection.setPassword(Password);
    connection.setSpecificOption(QStringLiteral("UseUnicode"), UseUnicode);
}

QString TPostgresDBLogonOption::GetProfileName(const TDbConnection &) const
{
    return Username + QLatin1Char('@') + Server + QLatin1Char(':') + OrDefaultPort(Port) + QLatin1Char(':') + Database;
}

void TPostgresDBLogonOption::ReadRegistryValues(TRegistry &registry)
{
    TDBLogonOption::ReadRegistryValues(registry);
    Server = registry.ReadString(QStringLiteral("Server"));
    Port = OrDefaultPort(registry.ReadString(QStringLiteral("Port")));
    Database = registry.ReadString(QStringLiteral("Database"));
    Username = registry.ReadString(QStringLiteral("Username"));
}

void TPostgresDBLogonOption::WriteRegistryValues(TRegistry &registry) const
{
    TDBLogonOption::WriteRegistryValues(registry);
    registry.WriteString(QStringLiteral("Server"), Server);
    registry.WriteString(QStringLiteral("Port"), Port);
    registry.WriteString(QStringLiteral("Database"), Database);
    registry.WriteString(QStringLiteral("Username"), Username);
}

void TPostgresDBLogonOption::ReadIniKeys(const TMyIniFile &ini, const QString &section)
{
    TDBLogonOption::ReadIniKeys(ini, section);
    Server = ini.ReadString(section, QStringLiteral("Server"), QString());
    Port = OrDefaultPort(ini.ReadString(section, QStringLiteral("Port"), DefaultPort()));
    Database = ini.ReadString(section, QStringLiteral("Database"), QString());
    Username = ini.ReadString(section, QStringLiteral("Username"), QString());
}

void TPostgresDBLogonOption::WriteIniKeys(TMyIniFile &ini, const QString &section) const
{
    TDBLogonOption::WriteIniKeys(ini, section);
    ini.WriteString(section, QStringLiteral("Server"), Server);
    ini.WriteString(section, QStringLiteral("Port"), Port);
    ini.WriteString(section, QStringLiteral("Database"), Database);
    ini.WriteString(section, QStringLiteral("Username"), Username);
}
