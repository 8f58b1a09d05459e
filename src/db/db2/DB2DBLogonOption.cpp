#include "db/db2/DB2DBLogonOption.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/LogonParamUtil.h"
#include "db/access/DbConnection.h"

using LogonParamUtil::CmdLineParam;
using LogonParamUtil::ParamValue;
using LogonParamUtil::ParamValueOr;

QString TDB2DBLogonOption::GetDBType() const
{
    return QStringLiteral("DB2");
}

bool TDB2DBLogonOption::Validate()
{
    if (Username.isEmpty())
        LastError = QStringLiteral("Please enter Username.");
    else if (Password.isEmpty())
        LastError = QStringLiteral("Please enter Password.");
    else if (Database.isEmpty())
        LastError = QStringLiteral("Please choose/enter Server.");
    else
        return true;
    return false;
}

void TDB2DBLogonOption::LoadFromParams(const QStringList &params)
{
    Username = ParamValueOr(params, QStringLiteral("db2_username"), QStringLiteral("username"));
    Password = ParamValueOr(params, QStringLiteral("db2_password"), QStringLiteral("password"));
    Database = ParamValueOr(params, QStringLiteral("db2_server"), QStringLiteral("server"));
    Protocol = ParamValueOr(params, QStringLiteral("db2_protocol"), QStringLiteral("protocol"));
    Hostname = ParamValueOr(params, QStringLiteral("db2_hostname"), QStringLiteral("hostname"));
    Port = ParamValueOr(params, QStringLiteral("db2_port"), QStringLiteral("port"));
    UseUnicode = ParamValue(params, QStringLiteral("db2_unicode")).toLower();
    if (UseUnicode.isEmpty())
        UseUnicode = QStringLiteral("False");
    if (Protocol.isEmpty())
        Protocol = QStringLiteral("Standard");
}

QString TDB2DBLogonOption::GetCmdLineParams() const
{
    return CmdLineParam(QStringLiteral("db2_username"), Username)
        + CmdLineParam(QStringLiteral("db2_password"), Password)
        + CmdLineParam(QStringLiteral("db2_server"), Database)
        + CmdLineParam(QStringLiteral("db2_protocol"), Protocol)
        + CmdLineParam(QStringLiteral("db2_hostname"), Hostname)
        + CmdLineParam(QStringLiteral("db2_port"), Port)
        + CmdLineParam(QStringLiteral("db2_unicode"), UseUnicode);
}

void TDB2DBLogonOption::AssignToConnection(TDbConnection &connection) const
{
    bool isNumber = false;
    const int port = Port.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw AppException(QStringLiteral("'%1' is not a valid integer value").arg(Port));
    connection.setServer(Hostname);
    connection.setPort(port);
    connection.setDatabase(Database);
    connection.setUsername(Username);
    connection.setPassword(Password);
    connection.setSpecificOption(QStringLiteral("UseUnicode"), UseUnicode);
}

QString TDB2DBLogonOption::GetProfileName(const TDbConnection &) const
{
    if (Protocol == QLatin1String("Standard"))
        return Username + QLatin1Char('@') + Database;
    return Username + QLatin1Char('@') + Hostname + QLatin1Char(':') + Port + QLatin1Char(':') + Database;
}

void TDB2DBLogonOption::ReadRegistryValues(TRegistry &registry)
{
    TDBLogonOption::ReadRegistryValues(registry);
    Hostname = registry.ReadString(QStringLiteral("Hostname"));
    Port = registry.ReadString(QStringLiteral("Port"));
    Username = registry.ReadString(QStringLiteral("Username"));
    Database = registry.ReadString(QStringLiteral("Database"));
    // Older versions kept the database under "Server".
    if (Database.isEmpty())
        Database = registry.ReadString(QStringLiteral("Server"));
    Protocol = registry.ReadString(QStringLiteral("Protocol"));
}

void TDB2DBLogonOption::WriteRegistryValues(TRegistry &registry) const
{
    TDBLogonOption::WriteRegistryValues(registry);
    registry.WriteString(QStringLiteral("Hostname"), Hostname);
    registry.WriteString(QStringLiteral("Port"), Port);
    registry.WriteString(QStringLiteral("Username"), Username);
    registry.WriteString(QStringLiteral("Database"), Database);
    registry.WriteString(QStringLiteral("Protocol"), Protocol);
}

void TDB2DBLogonOption::ReadIniKeys(const TMyIniFile &ini, const QString &section)
{
    TDBLogonOption::ReadIniKeys(ini, section);
    Hostname = ini.ReadString(section, QStringLiteral("Hostname"), QString());
    Port = ini.ReadString(section, QStringLiteral("Port"), QStringLiteral("50000"));
    Username = ini.ReadString(section, QStringLiteral("Username"), QString());
    Database = ini.ReadString(section, QStringLiteral("Database"), QString());
    Protocol = ini.ReadString(section, QStringLiteral("Protocol"), QString());
}

void TDB2DBLogonOption::WriteIniKeys(TMyIniFile &ini, const QString &section) const
{
    TDBLogonOption::WriteIniKeys(ini, section);
    ini.WriteString(section, QStringLiteral("Hostname"), Hostname);
    ini.WriteString(section, QStringLiteral("Port"), Port);
    ini.WriteString(section, QStringLiteral("Username"), Username);
    ini.WriteString(section, QStringLiteral("Database"), Database);
    ini.WriteString(section, QStringLiteral("Protocol"), Protocol);
}
