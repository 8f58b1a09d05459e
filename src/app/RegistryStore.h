#pragma once

#include "app/RegistryFile.h"
#include "app/RegistryFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The current user's registry: keys addressed by paths such as
// "Software\Tarnwell\DB2List", each holding typed values (text, integer,
// binary; booleans are integers 0/1). Key and value names compare without
// case. Outside Windows the store is one file shared by all of the user's
// processes (TRegistryFile; format in RegistryFormat.h).
//
// Key paths use "\" between key names; a key name may hold "/" (never "\",
// as in the registry). A path starting with "\" is absolute; any other path
// is relative to the open key, or absolute when no key is open - so call
// CloseKey before opening an unrelated path with the same object.
//
// Errors follow the registry's rules: reading a missing key or value is no
// error for texts and binary data (empty), but ReadInteger and ReadBool raise
// "Failed to get data for '<name>'" for a missing value and "Invalid data type
// for '<name>'" for a value of another type; every read of a value of another
// type raises the latter. A store that cannot be read, is damaged or cannot
// be written raises AppException; nothing already stored is lost.
class TRegistry
{
public:
    // The user's store: DefaultStoreFile().
    TRegistry();
    // A store in the given file (tests, tools).
    explicit TRegistry(const QString &storeFile);

    // The configuration folder + "/Lumenbridge/registry.ini".
    static QString DefaultStoreFile();
    const QString &StoreFile() const { return m_file.FileName(); }
    // The open key's path without a leading "\"; empty when none is open.
    QString CurrentPath() const;

    // Opens the key; a missing key is created (with every missing level) when
    // canCreate is true, else the answer is false and the open key stays.
    bool OpenKey(const QString &key, bool canCreate);
    void CloseKey();
    bool KeyExists(const QString &key);
    // Deletes the key with all its subkeys and values; false when it is missing.
    bool DeleteKey(const QString &key);

    // Names of the open key's subkeys (of the top-level keys when none is
    // open), sorted without case as the registry lists them.
    QStringList GetKeyNames();
    QStringList GetValueNames();
    bool ValueExists(const QString &name);
    bool DeleteValue(const QString &name);

    QString ReadString(const QString &name);
    void WriteString(const QString &name, const QString &value);
    int ReadInteger(const QString &name);
    void WriteInteger(const QString &name, int value);
    bool ReadBool(const QString &name);
    void WriteBool(const QString &name, bool value);
    QByteArray ReadBinaryData(const QString &name);
    void WriteBinaryData(const QString &name, const QByteArray &data);

private:
    // The full path of a key given relative to the open key; none when malformed.
    std::optional<QStringList> Resolve(const QString &key) const;
    bool KeyPresent(const QStringList &path);
    std::optional<RegistryFormat::TRegistryValue> ReadValue(const QString &name);
    void WriteValue(const QString &name, const RegistryFormat::TRegistryValue &value);

    TRegistryFile m_file;
    std::optional<QStringList> m_currentKey;
};
