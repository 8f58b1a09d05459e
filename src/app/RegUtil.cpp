/*
 * Each helper builds its own TRegistry, opens the key by absolute path and then reads or writes
 * one value. Only RegReadBinary opens the key without creating it.
 */
#include "app/RegUtil.h"

#include "app/AppException.h"
#include "app/RegistryStore.h"

namespace {

// Paths given here are always from the root of the store.
QString Absolute(const QString &key)
{
    // TRegistry treats a path without a leading backslash as relative to the open key, so one is
    // prefixed to make it absolute.
    return key.startsWith(QLatin1Char('\\')) ? key : QLatin1Char('\\') + key;
}

void OpenOrCreate(TRegistry &registry, const QString &key)
{
    if (!registry.OpenKey(Absolute(key), true))
        throw AppException(QStringLiteral("Invalid registry key \"%1\"").arg(key));
}

} // namespace

void RegWriteString(const QString &key, const QString &name, const QString &value)
{
    TRegistry registry;
    OpenOrCreate(registry, key);
    registry.WriteString(name, value);
}

QString RegReadString(const QString &key, const QString &name)
{
    TRegistry registry;
    OpenOrCreate(registry, key);
    if (registry.ValueExists(name))
        return registry.ReadString(name);
    // Reading has a side effect: a missing value is written back empty, so later reads find it.
    registry.WriteString(name, QString());
    return QString();
}

QByteArray RegReadBinary(const QString &key, const QString &name)
{
    TRegistry registry;
    if (!registry.OpenKey(Absolute(key), false))
        return QByteArray();
    return registry.ReadBinaryData(name);
}

void RegWriteBinary(const QString &key, const QString &name, const QByteArray &value)
{
    TRegistry registry;
    OpenOrCreate(registry, key);
    registry.WriteBinaryData(name, value);
}
