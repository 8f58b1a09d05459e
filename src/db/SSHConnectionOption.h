#pragma once

#include <QString>

class TMyIniFile;
class TRegistry;
class TSSHConnection;

// The SSH tunnel settings of a logon option.
class TSSHConnectionOption
{
public:
    QString SSHHost;
    int SSHPort = 0;
    QString SSHUserName;
    bool SSHSavePassword = false;
    QString SSHPassword; // clear text while in memory
    bool SSHPasswordEncrypted = false; // as read; always written as true

    // key: a full registry key path, created when missing.
    void LoadFromRegistry(const QString &key);
    void SaveToRegistry(const QString &key) const;
    void LoadFromIni(const QString &fileName, const QString &section);
    void SaveToIni(const QString &fileName, const QString &section) const;

    // The same, on a key or file the caller has open. "SSHPort" and
    // "SSHSavePassword" must be in the key: a missing one raises the
    // registry's error.
    void ReadRegistryValues(TRegistry &registry);
    void WriteRegistryValues(TRegistry &registry) const;
    void ReadIniKeys(const TMyIniFile &ini, const QString &section);
    void WriteIniKeys(TMyIniFile &ini, const QString &section) const;

    // Host, port, user name and password into the tunnel.
    void AssignToTunnel(TSSHConnection &tunnel) const;
};
