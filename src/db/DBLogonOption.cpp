/*
 * Reads and writes a database kind's logon settings through registry profiles, ini sections and
 * command-line parameters. Each store path calls the base TLogonOption first for the password
 * settings, then handles the shared unicode and SSH switches. It reads or writes the SSH settings
 * only while UseSSH is set, and finally walks the kind's declared fields from LogonFields(), which
 * subclasses override and which is empty here. Loading parameters and GetCmdLineParams both follow
 * LogonFields().Params in the same order.
 */
#include "db/DBLogonOption.h"

#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/ConnectionDisplayText.h"
#include "db/LogonFields.h"
#include "db/LogonParamUtil.h"
#include "db/SSHConnectionOption.h"

namespace {

// Only fields marked BlankIsDefault are changed: "  5432 " becomes "5432" and an all-blank value
// becomes IniDefault; other fields keep the value exactly as read.
QString StoredValue(const TLogonField &field, const QString &value)
{
    if (!field.BlankIsDefault)
        return value;
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? field.IniDefault : trimmed;
}

} // namespace

TDBLogonOption::TDBLogonOption() : SSHOption(std::make_unique<TSSHConnectionOption>())
{
}

TDBLogonOption::~TDBLogonOption() = default;

QString TDBLogonOption::GetListKey() const
{
    // The kind name is shortened before it forms the key, so kind "PostgreSQL" lists its profiles
    // under a key ending in "PostgresList" and "SQL Server" under one ending in "SqlServerList".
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

void TDBLogonOption::LoadFromParams(const QStringList &params)
{
    // Every declared member is assigned, so an absent parameter overwrites the member with
    // WhenEmpty. Lower-casing is applied before the fallback check and never to the Fallback's
    // value.
    for (const TLogonParam &param : LogonFields().Params) {
        QString value = LogonParamUtil::ParamValue(params, param.Name);
        if (param.LowerCaseName)
            value = value.toLower();
        if (value.isEmpty() && !param.Fallback.isEmpty())
            value = LogonParamUtil::ParamValue(params, param.Fallback);
        if (value.isEmpty())
            value = param.WhenEmpty;
        this->*param.Member = value;
    }
}

QString TDBLogonOption::GetCmdLineParams() const
{
    QString text;
    // A Written hook, when declared, supplies the text instead of the member.
    for (const TLogonParam &param : LogonFields().Params)
        text += LogonParamUtil::CmdLineParam(param.Name, param.Written ? param.Written(*this) : this->*param.Member);
    return text;
}

const TLogonFields &TDBLogonOption::LogonFields() const
{
    // A function-local static, so the returned reference stays valid for the whole run.
    static const TLogonFields none;
    return none;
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
    // A profile without these values reads them as false; UseUnicode keeps the result as text.
    UseUnicode = LogonParamUtil::BoolToText(ReadOptionalBool(registry, QStringLiteral("UseUnicode")));
    UseSSH = ReadOptionalBool(registry, QStringLiteral("UseSSH"));
    if (UseSSH)
        SSHOption->ReadRegistryValues(registry);
    for (const TLogonField &field : LogonFields().Stored) {
        QString value = registry.ReadString(field.Key);
        // An empty value, whether missing or stored empty, falls back to the older key before
        // StoredValue applies its default.
        if (value.isEmpty() && !field.OlderRegistryKey.isEmpty())
            value = registry.ReadString(field.OlderRegistryKey);
        this->*field.Member = StoredValue(field, value);
    }
}

void TDBLogonOption::WriteRegistryValues(TRegistry &registry) const
{
    TLogonOption::WriteRegistryValues(registry);
    registry.WriteBool(QStringLiteral("UseUnicode"), LogonParamUtil::TextToBool(UseUnicode, false));
    registry.WriteBool(QStringLiteral("UseSSH"), UseSSH);
    if (UseSSH)
        SSHOption->WriteRegistryValues(registry);
    // Unlike WriteIniKeys, no DBType value is written here; the kind already names the list key
    // the profile lives under.
    for (const TLogonField &field : LogonFields().Stored)
        registry.WriteString(field.Key, this->*field.Member);
}

void TDBLogonOption::ReadIniKeys(const TMyIniFile &ini, const QString &section)
{
    TLogonOption::ReadIniKeys(ini, section);
    UseUnicode = LogonParamUtil::BoolToText(ini.ReadBool(section, QStringLiteral("UseUnicode"), false));
    UseSSH = ini.ReadBool(section, QStringLiteral("UseSSH"), false);
    if (UseSSH)
        SSHOption->ReadIniKeys(ini, section);
    for (const TLogonField &field : LogonFields().Stored)
        this->*field.Member = StoredValue(field, ini.ReadString(section, field.Key, field.IniDefault));
    // Only these two section names, compared without case, set the side; any other section leaves
    // it as it was.
    if (section.compare(QLatin1String("SourceDB"), Qt::CaseInsensitive) == 0)
        SetSourceSide(true);
    else if (section.compare(QLatin1String("TargetDB"), Qt::CaseInsensitive) == 0)
        SetSourceSide(false);
}

void TDBLogonOption::WriteIniKeys(TMyIniFile &ini, const QString &section) const
{
    TLogonOption::WriteIniKeys(ini, section);
    ini.WriteBool(section, QStringLiteral("UseUnicode"), LogonParamUtil::TextToBool(UseUnicode, false));
    ini.WriteBool(section, QStringLiteral("UseSSH"), UseSSH);
    ini.WriteString(section, QStringLiteral("DBType"), GetDBType());
    if (UseSSH)
        SSHOption->WriteIniKeys(ini, section);
    for (const TLogonField &field : LogonFields().Stored)
        ini.WriteString(section, field.Key, this->*field.Member);
}
