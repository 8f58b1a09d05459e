/*
 * Keeps the password settings every logon shares and locates profiles in the registry: a profile
 * is a subkey of GetListKey() named by the encoded profile name, beside "Last<role>Server" values
 * that remember the last profile used. The Load and Save operations open the registry or ini file
 * and call the virtual Read and Write hooks, which subclasses extend after calling these. Errors
 * while loading are raised again with the profile or section named.
 */
#include "db/LogonOption.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/StoredPassword.h"

#include <QFileInfo>

void TLogonOption::LoadFromRegistry(const QString &profileName)
{
    try {
        TRegistry registry;
        OpenOrCreateKey(registry, GetProfileKey(profileName));
        ReadRegistryValues(registry);
    } catch (const AppException &e) {
        throw AppException::withContext(
            QStringLiteral("Can not load the connection profile \"%1\".").arg(profileName), e.message());
    }
}

void TLogonOption::SaveToRegistry(const QString &profileName)
{
    TRegistry registry;
    OpenOrCreateKey(registry, GetProfileKey(profileName));
    WriteRegistryValues(registry);
}

void TLogonOption::LoadFromIni(const QString &fileName, const QString &section)
{
    // QFileInfo resolves a relative name against the current directory before the file is opened,
    // whereas SaveToIni uses the name as given.
    const TMyIniFile ini(QFileInfo(fileName).absoluteFilePath());
    try {
        ReadIniKeys(ini, section);
    } catch (const AppException &e) {
        throw AppException::withContext(QStringLiteral("Can not load the logon settings of section [%1] in \"%2\".")
                                            .arg(section, ini.FileName()),
                                        e.message());
    }
}

void TLogonOption::SaveToIni(const QString &fileName, const QString &section)
{
    TMyIniFile ini(fileName);
    WriteIniKeys(ini, section);
}

QString TLogonOption::GetDescription() const
{
    return QString();
}

QString TLogonOption::GetProfileKey(const QString &profileName) const
{
    // A profile "host\db" is stored under the list key plus "\host//db", since a backslash would
    // start a new registry subkey.
    return GetListKey() + QLatin1Char('\\') + EncodeProfileName(profileName);
}

QString TLogonOption::EncodeProfileName(const QString &name)
{
    QString encoded = name;
    return encoded.replace(QLatin1Char('\\'), QStringLiteral("//"));
}

QString TLogonOption::DecodeProfileName(const QString &name)
{
    QString decoded = name;
    // Both "//" and "_$slash$_" read back as a backslash; EncodeProfileName only ever writes the
    // first form.
    decoded.replace(QStringLiteral("//"), QStringLiteral("\\"));
    return decoded.replace(QStringLiteral("_$slash$_"), QStringLiteral("\\"));
}

void TLogonOption::GetProfileNames(QStringList &list) const
{
    // The list is cleared first, so a list key without subkeys gives the caller an empty list.
    list.clear();
    TRegistry registry;
    OpenOrCreateKey(registry, GetListKey());
    for (const QString &keyName : registry.GetKeyNames()) {
        // An old program version kept its own bookkeeping under this name.
        if (keyName.compare(QLatin1String("LastTime"), Qt::CaseInsensitive) == 0)
            continue;
        list.append(DecodeProfileName(keyName));
    }
}

QString TLogonOption::ReadLastProfile(const QString &role) const
{
    TRegistry registry;
    // Opened without creating; a missing list key gives an empty name. Role "Source" reads the
    // value "LastSourceServer".
    if (!registry.OpenKey(QLatin1Char('\\') + GetListKey(), false))
        return QString();
    return registry.ReadString(QStringLiteral("Last") + role + QStringLiteral("Server"));
}

void TLogonOption::WriteLastProfile(const QString &profileName, const QString &role) const
{
    TRegistry registry;
    OpenOrCreateKey(registry, GetListKey());
    registry.WriteString(QStringLiteral("Last") + role + QStringLiteral("Server"), profileName);
}

void TLogonOption::ReadRegistryValues(TRegistry &registry)
{
    // Values missing from the profile read as false.
    SavePassword = ReadOptionalBool(registry, QStringLiteral("Save Password"));
    PasswordEncrypted = ReadOptionalBool(registry, QStringLiteral("PasswordEncrypted"));
    // PasswordEncrypted must be read before the password, because FromStored is given that flag.
    Password = StoredPassword::FromStored(registry.ReadString(QStringLiteral("Password")), PasswordEncrypted);
}

void TLogonOption::WriteRegistryValues(TRegistry &registry) const
{
    registry.WriteBool(QStringLiteral("Save Password"), SavePassword);
    // Always true, since the password, when written, always goes through ToStored.
    registry.WriteBool(QStringLiteral("PasswordEncrypted"), true);
    // The registry keeps a password only when the user asked for it.
    registry.WriteString(QStringLiteral("Password"),
                         SavePassword ? StoredPassword::ToStored(Password) : QString());
}

void TLogonOption::ReadIniKeys(const TMyIniFile &ini, const QString &section)
{
    // The ini key is "SavePassword", without the space the registry value has.
    SavePassword = ini.ReadBool(section, QStringLiteral("SavePassword"), false);
    PasswordEncrypted = ini.ReadBool(section, QStringLiteral("PasswordEncrypted"), false);
    Password = StoredPassword::FromStored(ini.ReadString(section, QStringLiteral("Password"), QString()),
                                          PasswordEncrypted);
}

void TLogonOption::WriteIniKeys(TMyIniFile &ini, const QString &section) const
{
    ini.WriteBool(section, QStringLiteral("SavePassword"), SavePassword);
    ini.WriteBool(section, QStringLiteral("PasswordEncrypted"), true);
    // Unattended runs log on from this section, so it always keeps the password.
    ini.WriteString(section, QStringLiteral("Password"), StoredPassword::ToStored(Password));
}

void TLogonOption::OpenOrCreateKey(TRegistry &registry, const QString &key)
{
    if (!registry.OpenKey(QLatin1Char('\\') + key, true))
        throw AppException(QStringLiteral("Invalid registry key \"%1\"").arg(key));
}

bool TLogonOption::ReadOptionalBool(TRegistry &registry, const QString &name)
{
    // A missing value reads as false without being read from the registry.
    return registry.ValueExists(name) && registry.ReadBool(name);
}
