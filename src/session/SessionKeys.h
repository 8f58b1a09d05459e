#pragma once

#include <QString>

class TMyIniFile;

// Reading typed keys of a session section with a clear message when a
// value is there but malformed.
namespace SessionKeys {

// The decimal value of the key; the default when the key is missing or
// empty. Any other text raises a message naming the key and the value.
qint64 ReadInteger(const TMyIniFile &file, const QString &section, const QString &key, qint64 defaultValue);
// "1"/"0", "true"/"false" (any case) or an integer; the default when the
// key is missing or empty; any other text raises.
bool ReadBool(const TMyIniFile &file, const QString &section, const QString &key, bool defaultValue);
// A boolean text of a list value ("-1", "0", "True", "False"); raises
// "'text' is not a valid boolean value" for anything else.
bool BoolFromText(const QString &text);

} // namespace SessionKeys
