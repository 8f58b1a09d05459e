/*
 * Typed reads of session keys. A missing or blank value gives the caller's default, while a
 * present but malformed one raises a message naming the key and at most 80 characters of the
 * value. ReadBool goes through BoolFromText and replaces its message with the one that names the
 * key.
 */
#include "session/SessionKeys.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"

namespace {

[[noreturn]] void RaiseMalformed(const QString &key, const QString &value, const QString &what)
{
    // The value is cut to 80 characters, so an overlong value does not flood the message.
    throw AppException(QStringLiteral("The value of the key \"%1\" is not %2: \"%3\"").arg(key, what, value.left(80)));
}

} // namespace

namespace SessionKeys {

qint64 ReadInteger(const TMyIniFile &file, const QString &section, const QString &key, qint64 defaultValue)
{
    // Surrounding blanks are trimmed, so " 42 " reads as 42 and "   " as missing.
    const QString text = file.ReadString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        RaiseMalformed(key, text, QStringLiteral("an integer"));
    return value;
}

bool ReadBool(const TMyIniFile &file, const QString &section, const QString &key, bool defaultValue)
{
    const QString text = file.ReadString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return defaultValue;
    try {
        return BoolFromText(text);
    } catch (const AppException &) {
        // RaiseMalformed never returns, so no value is needed after it.
        RaiseMalformed(key, text, QStringLiteral("a boolean"));
    }
}

bool BoolFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        throw AppException(QStringLiteral("'") + text + QStringLiteral("' is not a valid boolean value"));
    // Any nonzero integer is true, so "-1" and "2" read true and "0" reads false.
    return value != 0;
}

} // namespace SessionKeys
