#include "db/DBLogonOption.h"

#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/ConnectionDisplayText.h"
#include "db/LogonParamUtil.h"
#include "db/SSHConnectionOption.h"

TDBLogonOption::TDBLogonOption() : SSHOption(std::make_unique<TSSHConnectionOption>())
{
}

TDBLogonOption::~TDBLogonOption() = default;

QString TDBLogonOption::GetListKey() const
{
    QString listName = GetDBType();
    listName.replace(QStringLiteral("PostgreSQL"), QStringLiteral("Postgres"));
    listName.replace(QStringLiteral("SQL Server"), QStringLiteral("SqlServer"));
    return QStringLiteral("Software\\Tarnwell\\") + listName + QStringLiteral("List");
}

QString TDBLogonOption::GetDescription() const
{
    return QStringLiteral("DBType: %1, UseSSH: %2, UseUnicode: %3")
        .arg(GetDBType(), UseSSH ? QStringLiteral("-1") : QStringLiteral("0"), UseUnicode);
}

void TDBLogonOption::AssignToConnectionAndTunnel(TDbConnection &connection, TSSHConnection &tunnel) const
{
    SSHOption->AssignToTunnel(tunnel);
    AssignToConnection(connection);
}

void TDBLogonOption::ConnectionCreated(TDbConnection &)
{
}

void TDBLogonOption::AfterLogon(TDbConnection &)
{
}

QString TDBLogonOption::GetProfileName(const TDbConnection &connection) const
{
    return ConnectionDisplayText(connection);
}

void TDBLogonOption::ReadRegistryValues(TRegistry &registry)
{
    TLogonOption::ReadRegistryValues(registry);
    UseUnicode = LogonParamUtil::BoolToText(ReadOptionalBool(registry, QStringLiteral("UseUnicode")));
    UseSSH = ReadOptionalBool(registry, QStringLiteral("UseSSH"));
    if (UseSSH)
        SSHOption->ReadRegistryValues(registry);
}

void TDBLogonOption::WriteRegistryValues(TRegistry &registry) const
{
    TLogonOption::WriteRegistryValues(registry);
    registry.WriteBool(QStringLiteral("UseUnicode"), LogonParamUtil::TextToBool(UseUnicode, false));
    registry.WriteBool(QStringLiteral("UseSSH"), UseSSH);
    if (UseSSH)
        SSHOption->WriteRegistryValues(registry);
}

void TDBLogonOption::ReadIniKeys(const TMyIniFile &ini, const QString &section)
{
    TLogonOption::ReadIniKeys(ini, section);
    UseUnicode = LogonParamUtil::BoolToText(ini.ReadBool(section, QStringLiteral("UseUnicode"), false));
    UseSSH = ini.ReadBool(section, QStringLiteral("UseSSH"), false);
    if (UseSSH)
        SSHOption->ReadIniKeys(ini, section);
}

void TDBLogonOption::WriteIniKeys(TMyIniFile &ini, const QString &section) const
{
    TLogonOption::WriteIniKeys(ini, section);
    ini.WriteBool(section, QStringLiteral("UseUnicode"), LogonParamUtil::TextToBool(UseUnicode, false));
    ini.WriteBool(section, QStringLiteral("UseSSH"), UseSSH);
    ini.WriteString(section, QStringLiteral("DBType"), GetDBType());
    if (UseSSH)
        SSHOption->WriteIniKeys(ini, section);
}
