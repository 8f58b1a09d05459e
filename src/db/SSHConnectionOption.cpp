/*
 * Moves the SSH tunnel settings between this object and a registry key or an ini section, and
 * copies them into a tunnel connection. Load and Save only open the store and pass it to the Read
 * and Write methods, which hold the value names. The password is read after SSHPasswordEncrypted
 * because deciphering depends on that flag. Passwords are written through the cipher.
 */
#include "db/SSHConnectionOption.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/StoredPassword.h"
#include "db/ssh/SSHConnection.h"

#include <QFileInfo>

namespace {

void OpenOrCreateKey(TRegistry &registry, const QString &key)
{
    // The leading backslash makes the path start at the registry root, not at a key already open.
    // The second argument creates the key when it is missing. A failure raises AppException naming
    // the key.
    if (!registry.OpenKey(QLatin1Char('\\') + key, true))
        throw AppException(QStringLiteral("Invalid registry key \"%1\"").arg(key));
}

} // namespace

void TSSHConnectionOption::LoadFromRegistry(const QString &key)
{
    TRegistry registry;
    OpenOrCreateKey(registry, key);
    ReadRegistryValues(registry);
}

void TSSHConnectionOption::SaveToRegistry(const QString &key) const
{
    TRegistry registry;
    OpenOrCreateKey(registry, key);
    WriteRegistryValues(registry);
}

void TSSHConnectionOption::LoadFromIni(const QString &fileName, const QString &section)
{
    // On load the file name is made absolute first; SaveToIni passes the name as given.
    ReadIniKeys(TMyIniFile(QFileInfo(fileName).absoluteFilePath()), section);
}

void TSSHConnectionOption::SaveToIni(const QString &fileName, const QString &section) const
{
    TMyIniFile ini(fileName);
    WriteIniKeys(ini, section);
}

void TSSHConnectionOption::ReadRegistryValues(TRegistry &registry)
{
    SSHHost = registry.ReadString(QStringLiteral("SSHHost"));
    SSHPort = registry.ReadInteger(QStringLiteral("SSHPort"));
    SSHUserName = registry.ReadString(QStringLiteral("SSHUserName"));
    SSHSavePassword = registry.ReadBool(QStringLiteral("SSHSavePassword"));
    // A profile that has no flag value reads as false, and its password is then taken as clear
    // text.
    SSHPasswordEncrypted = registry.ValueExists(QStringLiteral("SSHPasswordEncrypted"))
        && registry.ReadBool(QStringLiteral("SSHPasswordEncrypted"));
    // FromStored deciphers only when the flag just read is true and the text is not empty.
    SSHPassword = StoredPassword::FromStored(registry.ReadString(QStringLiteral("SSHPassword")),
                                             SSHPasswordEncrypted);
}

void TSSHConnectionOption::WriteRegistryValues(TRegistry &registry) const
{
    registry.WriteString(QStringLiteral("SSHHost"), SSHHost);
    registry.WriteInteger(QStringLiteral("SSHPort"), SSHPort);
    registry.WriteString(QStringLiteral("SSHUserName"), SSHUserName);
    registry.WriteBool(QStringLiteral("SSHSavePassword"), SSHSavePassword);
    // The flag is written as true whatever was read, since a saved password goes through ToStored.
    registry.WriteBool(QStringLiteral("SSHPasswordEncrypted"), true);
    // When SSHSavePassword is false an empty text is written, which replaces any password stored
    // earlier under this key.
    registry.WriteString(QStringLiteral("SSHPassword"),
                         SSHSavePassword ? StoredPassword::ToStored(SSHPassword) : QString());
}

void TSSHConnectionOption::ReadIniKeys(const TMyIniFile &ini, const QString &section)
{
    SSHHost = ini.ReadString(section, QStringLiteral("SSHHost"), QString());
    // Missing ini keys get defaults (port 22, both flags false), while the registry reads have
    // none.
    SSHPort = ini.ReadInteger(section, QStringLiteral("SSHPort"), 22);
    SSHUserName = ini.ReadString(section, QStringLiteral("SSHUserName"), QString());
    SSHSavePassword = ini.ReadBool(section, QStringLiteral("SSHSavePassword"), false);
    SSHPasswordEncrypted = ini.ReadBool(section, QStringLiteral("SSHPasswordEncrypted"), false);
    SSHPassword = StoredPassword::FromStored(ini.ReadString(section, QStringLiteral("SSHPassword"), QString()),
                                             SSHPasswordEncrypted);
}

void TSSHConnectionOption::WriteIniKeys(TMyIniFile &ini, const QString &section) const
{
    ini.WriteString(section, QStringLiteral("SSHHost"), SSHHost);
    ini.WriteInteger(section, QStringLiteral("SSHPort"), SSHPort);
    ini.WriteString(section, QStringLiteral("SSHUserName"), SSHUserName);
    ini.WriteBool(section, QStringLiteral("SSHSavePassword"), SSHSavePassword);
    ini.WriteBool(section, QStringLiteral("SSHPasswordEncrypted"), true);
    // The ini write stores the ciphered password whatever SSHSavePassword holds, unlike the
    // registry write.
    ini.WriteString(section, QStringLiteral("SSHPassword"), StoredPassword::ToStored(SSHPassword));
}

void TSSHConnectionOption::AssignToTunnel(TSSHConnection &tunnel) const
{
    // The tunnel receives the clear-text password kept in memory; the two flags are not passed on.
    tunnel.Host = SSHHost;
    tunnel.Port = SSHPort;
    tunnel.UserName = SSHUserName;
    tunnel.Password = SSHPassword;
}
