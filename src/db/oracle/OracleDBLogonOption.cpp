#include "db/oracle/OracleDBLogonOption.h"

#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/LogonParamUtil.h"
#include "db/access/DbConnection.h"

using LogonParamUtil::CmdLineParam;
using LogonParamUtil::ParamValue;
using LogonParamUtil::ParamValueOr;

QString TOracleDBLogonOption::GetDBType() const
{
    return QStringLiteral("Oracle");
}

bool TOracleDBLogonOption::Validate()
{
    if (Username.isEmpty())
        LastError = QStringLiteral("Please enter Username.");
    else if (Password.isEmpty())
        LastError = QStringLiteral("Please enter Password.");
    else if (Database.isEmpty())
        LastError = QStringLiteral("Please choose/enter Database.");
    else
        return true;
    return false;
}

QString TOracleDBLogonOption::GetDatabaseSpec() const
{
    if (Protocol == QLatin1String("OCI Connect"))
        return Database;
    return Server + QLatin1Char(':') + Port + QLatin1Char(':') + Database;
}

void TOracleDBLogonOption::LoadFromParams(const QStringList &params)
{
    Username = ParamValueOr(params, QStringLiteral("oracle_username"), QStringLiteral("username"));
    Password = ParamValueOr(params, QStringLiteral("oracle_password"), QStringLiteral("password"));
    Database = ParamValueOr(params, QStringLiteral("oracle_database"), QStringLiteral("database"));
    Mode = ParamValue(params, QStringLiteral("oracle_mode")).toLower();
    if (Mode.isEmpty())
        Mode = ParamValue(params, QStringLiteral("mode"));
    UseUnicode = ParamValue(params, QStringLiteral("oracle_unicode")).toLower();
    if (UseUnicode.isEmpty())
        UseUnicode = ParamValue(params, QStringLiteral("unicode"));
    if (UseUnicode.isEmpty())
        UseUnicode = QStringLiteral("False");
}

QString TOracleDBLogonOption::GetCmdLineParams() const
{
    return CmdLineParam(QStringLiteral("oracle_username"), Username)
        + CmdLineParam(QStringLiteral("oracle_password"), Password)
        + CmdLineParam(QStringLiteral("oracle_database"), GetDatabaseSpec())
        + CmdLineParam(QStringLiteral("oracle_mode"), Mode)
        + CmdLineParam(QStringLiteral("oracle_unicode"), UseUnicode);
}

void TOracleDBLogonOption::AssignToConnection(TDbConnection &connection) const
{
    connection.setUsername(Username);
    connection.setPassword(Password);
    // A database given on the command line may already be host:port:SID.
    connection.setServer(Database.count(QLatin1Char(':')) < 2 ? GetDatabaseSpec() : Database);
    if (connection.server().count(QLatin1Char(':')) > 1)
        connection.setSpecificOption(QStringLiteral("Direct"), QStringLiteral("True"));
    connection.setSpecificOption(QStringLiteral("UseUnicode"), UseUnicode);
    connection.setSpecificOption(QStringLiteral("CharLength"),
                                 UseUnicode.toLower() == QLatin1String("true") ? QStringLiteral("0")
                                                                               : QStringLiteral("1"));
    connection.setSpecificOption(QStringLiteral("ConnectMode"), ConnectMode());
}

QString TOracleDBLogonOption::ConnectMode() const
{
    const QString mode = Mode.toLower();
    if (mode == QLatin1String("sysdba"))
        return QStringLiteral("cmSysDBA");
    if (mode == QLatin1String("sysoper"))
        return QStringLiteral("cmSysOper");
    return QStringLiteral("cmNormal");
}

void TOracleDBLogonOption::ReadRegistryValues(TRegistry &registry)
{
    TDBLogonOption::ReadRegistryValues(registry);
    Username = registry.ReadString(QStringLiteral("Username"));
    Protocol = registry.ReadString(QStringLiteral("Protocol"));
    Server = registry.ReadString(QStringLiteral("Server"));
    Port = registry.ReadString(QStringLiteral("Port"));
    Database = registry.ReadString(QStringLiteral("Database"));
    Mode = registry.ReadString(QStringLiteral("Mode"));
}

void TOracleDBLogonOption::WriteRegistryValues(TRegistry &registry) const
{
    TDBLogonOption::WriteRegistryValues(registry);
    registry.WriteString(QStringLiteral("Username"), Username);
    registry.WriteString(QStringLiteral("Protocol"), Protocol);
    registry.WriteString(QStringLiteral("Server"), Server);
    registry.WriteString(QStringLiteral("Port"), Port);
    registry.WriteString(QStringLiteral("Database"), Database);
    registry.WriteString(QStringLiteral("Mode"), Mode);
}

void TOracleDBLogonOption::ReadIniKeys(const TMyIniFile &ini, const QString &section)
{
    TDBLogonOption::ReadIniKeys(ini, section);
    Username = ini.ReadString(section, QStringLiteral("Username"), QString());
    Protocol = ini.ReadString(section, QStringLiteral("Protocol"), QString());
    Server = ini.ReadString(section, QStringLiteral("Server"), QString());
    Port = ini.ReadString(section, QStringLiteral("Port"), QStringLiteral("1521"));
    Database = ini.ReadString(section, QStringLiteral("Database"), QString());
    Mode = ini.ReadString(section, QStringLiteral("Mode"), QString());
}

void TOracleDBLogonOption::WriteIniKeys(TMyIniFile &ini, const QString &section) const
{
    TDBLogonOption::WriteIniKeys(ini, section);
    ini.WriteString(section, QStringLiteral("Username"), Username);
    ini.WriteString(section, QStringLiteral("Protocol"), Protocol);
    ini.WriteString(section, QStringLiteral("Server"), Server);
    ini.WriteString(section, QStringLiteral("Port"), Port);
    ini.WriteString(section, QStringLiteral("Database"), Database);
    ini.WriteString(section, QStringLiteral("Mode"), Mode);
}
