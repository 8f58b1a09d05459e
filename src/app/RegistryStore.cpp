/*
 * Gives registry-style access to the store file. A key is a path of names, and the open key is
 * kept in m_currentKey. Each call reads the file afresh through TRegistryFile or edits it under
 * its lock with Modify. Keys live as sections, one per created level, and a key counts as present
 * when any section's path starts with it, compared without case. Values are read and written only
 * under an open key below the root; they are encoded by RegistryFormat and checked to round-trip
 * before they are stored.
 */
#include "app/RegistryStore.h"

#include "app/AppException.h"
#include "app/FileUtil.h"

#include <algorithm>

using RegistryFormat::TRegistryValue;

namespace {

bool IsPrefix(const QStringList &prefix, const QStringList &path)
{
    // Compares name by name, ignoring case: ["Software"] is a prefix of ["SOFTWARE","X"], and an
    // empty prefix matches every path.
    if (prefix.size() > path.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (prefix.at(i).compare(path.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// Every section of the store is a valid key path: the file is checked when read.
QStringList KeyPathOf(const TIniDocument::Section &section)
{
    return RegistryFormat::DecodeKeyPath(section.name).value_or(QStringList());
}

AppException FailedToGetData(const QString &name)
{
    return AppException(QStringLiteral("Failed to get data for '%1'").arg(name));
}

AppException InvalidDataType(const QString &name)
{
    return AppException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

// Names and texts are stored as UTF-8: a lone surrogate half has no such
// form and would come back as another character.
void CheckStorableKeyPath(const QStringList &path)
{
    // Round-trips the path through its file form; a path that decodes differently, or not at all,
    // cannot be kept.
    if (RegistryFormat::DecodeKeyPath(RegistryFormat::EncodeKeyPath(path)) != path)
        throw AppException(QStringLiteral("The registry key \"%1\" holds a character that the registry store cannot "
                                          "keep (a lone surrogate).")
                               .arg(path.join(QLatin1Char('\\'))));
}

} // namespace

TRegistry::TRegistry()
    : TRegistry(DefaultStoreFile())
{
}

TRegistry::TRegistry(const QString &storeFile)
    : m_file(storeFile)
{
}

QString TRegistry::DefaultStoreFile()
{
    const QString configFolder = FileUtil::AppDataFolder();
    if (configFolder.isEmpty())
        throw AppException(QStringLiteral("The user's configuration folder is unknown: no place for the registry store."));
    // The store lies in a folder of its own under the user's configuration folder; TRegistryFile
    // creates that folder on the first write.
    return configFolder + QStringLiteral("/Lumenbridge/registry.ini");
}

QString TRegistry::CurrentPath() const
{
    // The path is joined without a leading backslash, and it is empty both when no key is open and
    // when the root is open.
    return m_currentKey ? m_currentKey->join(QLatin1Char('\\')) : QString();
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const std::optional<QStringList> path = Resolve(key);
    if (!path)
        return false;
    // The root, and any path with a section at or below it, counts as present, so nothing is
    // written for them.
    if (!KeyPresent(*path)) {
        if (!canCreate)
            return false;
        CheckStorableKeyPath(*path);
        m_file.Modify([&](TIniDocument &document) {
            // Every level gets an AddSection call: A\B\C gives A, A\B and A\B\C, so each parent
            // has a section of its own.
            for (qsizetype level = 1; level <= path->size(); ++level)
                document.AddSection(RegistryFormat::EncodeKeyPath(path->mid(0, level)));
            return true;
        });
    }
    // The open key changes only after the sections are written; if Modify raises, the previous key
    // stays open.
    m_currentKey = path;
    return true;
}

void TRegistry::CloseKey()
{
    m_currentKey.reset();
}

bool TRegistry::KeyExists(const QString &key)
{
    const std::optional<QStringList> path = Resolve(key);
    return path && KeyPresent(*path);
}

bool TRegistry::DeleteKey(const QString &key)
{
    const std::optional<QStringList> path = Resolve(key);
    if (!path || path->isEmpty())
        return false;
    bool deleted = false;
    m_file.Modify([&](TIniDocument &document) {
        QStringList doomed;
        for (const TIniDocument::Section &section : document.Sections()) {
            // The key and every section below it are removed, matched without case, so deleting
            // "a" also removes "A\b".
            if (IsPrefix(*path, KeyPathOf(section)))
                doomed.append(section.name);
        }
        // Names are collected first and removed afterwards, so the loop never removes from the
        // sections it is walking.
        for (const QString &section : doomed)
            document.RemoveSection(section);
        // Deleting a key that has no section reports false and writes nothing.
        deleted = !doomed.isEmpty();
        return deleted;
    });
    return deleted;
}

QStringList TRegistry::GetKeyNames()
{
    const QStringList base = m_currentKey.value_or(QStringList());
    QStringList names;
    for (const TIniDocument::Section &section : m_file.Read().Sections()) {
        const QStringList path = KeyPathOf(section);
        // Takes the next name below the base from every deeper section. Each child appears once
        // whatever its case, with the spelling met first in the file.
        if (path.size() > base.size() && IsPrefix(base, path) && !names.contains(path.at(base.size()), Qt::CaseInsensitive))
            names.append(path.at(base.size()));
    }
    // Sorted without case, so the order does not depend on where keys sit in the file.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QStringList TRegistry::GetValueNames()
{
    if (!m_currentKey || m_currentKey->isEmpty())
        return {};
    QStringList names;
    for (const QString &encoded : m_file.Read().KeyNames(RegistryFormat::EncodeKeyPath(*m_currentKey)))
        names.append(RegistryFormat::DecodeValueName(encoded).value_or(encoded));
    return names;
}

bool TRegistry::ValueExists(const QString &name)
{
    return ReadValue(name).has_value();
}

bool TRegistry::DeleteValue(const QString &name)
{
    if (!m_currentKey || m_currentKey->isEmpty())
        return false;
    bool deleted = false;
    m_file.Modify([&](TIniDocument &document) {
        deleted = document.RemoveKey(RegistryFormat::EncodeKeyPath(*m_currentKey), RegistryFormat::EncodeValueName(name));
        return deleted;
    });
    return deleted;
}

QString TRegistry::ReadString(const QString &name)
{
    const std::optional<TRegistryValue> value = ReadValue(name);
    // Unlike ReadInteger, a missing string value reads as empty text; a value of another type
    // raises.
    if (!value)
        return QString();
    if (const auto *text = std::get_if<QString>(&*value))
        return *text;
    throw InvalidDataType(name);
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    WriteValue(name, value);
}

int TRegistry::ReadInteger(const QString &name)
{
    const std::optional<TRegistryValue> value = ReadValue(name);
    // A missing integer raises "Failed to get data" rather than returning a default.
    if (!value)
        throw FailedToGetData(name);
    if (const auto *integer = std::get_if<int>(&*value))
        return *integer;
    throw InvalidDataType(name);
}

void TRegistry::WriteInteger(const QString &name, int value)
{
    WriteValue(name, value);
}

bool TRegistry::ReadBool(const QString &name)
{
    // Any non-zero integer is true; a missing value or a text value raises through ReadInteger.
    return ReadInteger(name) != 0;
}

void TRegistry::WriteBool(const QString &name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

QByteArray TRegistry::ReadBinaryData(const QString &name)
{
    const std::optional<TRegistryValue> value = ReadValue(name);
    if (!value)
        return QByteArray();
    if (const auto *data = std::get_if<QByteArray>(&*value))
        return *data;
    throw InvalidDataType(name);
}

void TRegistry::WriteBinaryData(const QString &name, const QByteArray &data)
{
    WriteValue(name, data);
}

std::optional<QStringList> TRegistry::Resolve(const QString &key) const
{
    QString relative = key;
    // A leading backslash starts from the root, and a single trailing one is ignored, so "\A\" and
    // "\A" resolve alike.
    const bool absolute = relative.startsWith(QLatin1Char('\\'));
    if (absolute)
        relative.remove(0, 1);
    if (relative.endsWith(QLatin1Char('\\')))
        relative.chop(1);
    QStringList path = absolute ? QStringList() : m_currentKey.value_or(QStringList());
    // An empty remainder resolves to the starting point: "" keeps the open key and "\" gives the
    // root.
    if (relative.isEmpty())
        return path;
    for (const QString &name : relative.split(QLatin1Char('\\'))) {
        // An empty name from a doubled backslash, as in "A\\B", makes the whole key invalid.
        if (name.isEmpty())
            return std::nullopt;
        path.append(name);
    }
    return path;
}

bool TRegistry::KeyPresent(const QStringList &path)
{
    if (path.isEmpty())
        return true;
    const std::vector<TIniDocument::Section> &sections = m_file.Read().Sections();
    return std::any_of(sections.begin(), sections.end(),
                       [&](const TIniDocument::Section &section) { return IsPrefix(path, KeyPathOf(section)); });
}

std::optional<TRegistryValue> TRegistry::ReadValue(const QString &name)
{
    if (!m_currentKey || m_currentKey->isEmpty())
        return std::nullopt;
    // Both the section and the name are encoded first, so a value named "@" is looked up as "%40".
    const std::optional<QString> encoded = m_file.Read().Value(RegistryFormat::EncodeKeyPath(*m_currentKey),
                                                               RegistryFormat::EncodeValueName(name));
    if (!encoded)
        return std::nullopt;
    return RegistryFormat::DecodeValue(*encoded);
}

void TRegistry::WriteValue(const QString &name, const TRegistryValue &value)
{
    const QString context = QStringLiteral("Failed to set data for '%1'").arg(name);
    // The root holds keys only: a value there would need a section without a
    // name, which no key path reads back.
    if (!m_currentKey || m_currentKey->isEmpty())
        throw AppException::withContext(context, QStringLiteral("No registry key is open."));
    const QString section = RegistryFormat::EncodeKeyPath(*m_currentKey);
    const QString key = RegistryFormat::EncodeValueName(name);
    const QString encoded = RegistryFormat::EncodeValue(value);
    // Decoding the encoded forms must give back exactly the name and the value, or nothing is
    // written.
    if (RegistryFormat::DecodeValueName(key) != name || RegistryFormat::DecodeValue(encoded) != value)
        throw AppException::withContext(
            context, QStringLiteral("The name or the value holds a character that the registry store cannot keep "
                                    "(a lone surrogate)."));
    try {
        // A key deleted by another process since OpenKey is created again
        // rather than losing the value.
        m_file.Modify([&](TIniDocument &document) {
            // Writing a value equal to the stored one leaves the file untouched.
            if (document.Value(section, key) == encoded)
                return false;
            document.SetValue(section, key, encoded);
            return true;
        });
    } catch (const AppException &e) {
        // Lock, read and write failures from the store are raised again under the same context,
        // which names the value.
        throw AppException::withContext(context, e.message());
    }
}
