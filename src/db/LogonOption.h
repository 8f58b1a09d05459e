#pragma once

#include "app/Object.h"

#include <QString>
#include <QStringList>

class TMyIniFile;
class TRegistry;

// The plain settings behind one logon: the password part shared by every
// kind, and the storage of named connection profiles under the current
// user's registry key of the kind (GetListKey). The same object is filled
// from a profile, an ini section or command-line parameters.
class TLogonOption : public TObject
{
public:
    QString Password; // clear text while in memory
    bool SavePassword = false;
    bool PasswordEncrypted = false; // as read; always written as true
    QString LastError; // message of the last failed Validate

    // "Software\Tarnwell\" + list name + "List": the registry key that holds
    // this kind's profiles.
    virtual QString GetListKey() const = 0;
    // False with the reason in LastError; never raises.
    virtual bool Validate() = 0;
    // The profile's key is created when missing. A profile that cannot be
    // read raises AppException naming the profile; nothing is written then.
    virtual void LoadFromRegistry(const QString &profileName);
    virtual void SaveToRegistry(const QString &profileName);
    virtual void LoadFromIni(const QString &fileName, const QString &section);
    virtual void SaveToIni(const QString &fileName, const QString &section);
    // params: "name=value" lines; values are trimmed.
    virtual void LoadFromParams(const QStringList &params) = 0;
    // The settings as " name=\"value\"" parameters (with a leading blank).
    virtual QString GetCmdLineParams() const = 0;
    // One line for the log; empty here.
    virtual QString GetDescription() const;

    // GetListKey + "\" + the encoded profile name.
    QString GetProfileKey(const QString &profileName) const;
    // Registry key names cannot hold "\": it is stored as "//".
    static QString EncodeProfileName(const QString &name);
    // "//" and the older "_$slash$_" both read back as "\".
    static QString DecodeProfileName(const QString &name);
    // Clears the list and fills it with the decoded names of the stored
    // profiles, leaving out "LastTime". Creates the list key when missing.
    void GetProfileNames(QStringList &list) const;
    // The profile last used on that side; role is "Source", "Dest" or empty.
    QString ReadLastProfile(const QString &role) const;
    void WriteLastProfile(const QString &profileName, const QString &role) const;

protected:
    // One class level's share of a profile or an ini section. Overrides call
    // the inherited one first, so values are read and written base first.
    virtual void ReadRegistryValues(TRegistry &registry);
    virtual void WriteRegistryValues(TRegistry &registry) const;
    virtual void ReadIniKeys(const TMyIniFile &ini, const QString &section);
    virtual void WriteIniKeys(TMyIniFile &ini, const QString &section) const;

    // Opens the key (a full path), creating it when missing.
    static void OpenOrCreateKey(TRegistry &registry, const QString &key);
    // The boolean value, or false when it is missing.
    static bool ReadOptionalBool(TRegistry &registry, const QString &name);
};
