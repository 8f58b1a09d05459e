#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// How the registry store writes key paths, value names and typed values into
// its ini-style backing file.
//
//   ; comment lines start with a semicolon
//   [Software\Tarnwell\DB2List\db2admin@dbhost:50000:SAMPLE]
//   Save Password=dword:1
//   Password=sz:8F0A...
//   Blob=hex:00ff10
//
// - One section per key; its name is the key path, the key names joined by
//   "\". Every level of a created key has a section of its own, so empty keys
//   persist. Key names compare without case, as in the registry.
// - One line per value: the value name, "=", the type tag and the data.
//   "sz:" text, "dword:" a signed 32-bit decimal integer, "hex:" binary data
//   as two hexadecimal digits per byte. The default (unnamed) value is "@".
// - Names and texts are escaped with "%" and two hexadecimal digits per UTF-8
//   byte: "%" itself and control characters always; in names also "\", "/",
//   "[", "]", "=", ";" (and "@" in value names), so a name is never split or
//   taken for another line kind; blanks at either end of a name or at the end
//   of a text, which the ini rules would trim.
namespace RegistryFormat {

using TRegistryValue = std::variant<QString, int, QByteArray>;

QString EncodeKeyPath(const QStringList &keyNames);
// None when a name is empty or an escape is malformed.
std::optional<QStringList> DecodeKeyPath(const QString &section);

QString EncodeValueName(const QString &name);
std::optional<QString> DecodeValueName(const QString &encoded);

QString EncodeValue(const TRegistryValue &value);
// None when the type tag is unknown or the data does not fit it.
std::optional<TRegistryValue> DecodeValue(const QString &encoded);

} // namespace RegistryFormat
