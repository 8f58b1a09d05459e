/*
 * Turns key paths, value names and typed values into the text of sections and lines, and back
 * again. Encoding escapes characters by per-character rules through Escaped, and decoding undoes
 * that through Unescaped. Any malformed text gives none, so callers can both validate a file and
 * check that an encoding round-trips.
 */
#include "app/RegistryFormat.h"

#include "app/ExactText.h"

#include <QRegularExpression>
#include <QStringConverter>

#include <functional>

namespace RegistryFormat {

namespace {

const QString TextTag = QStringLiteral("sz:");
const QString IntegerTag = QStringLiteral("dword:");
const QString BinaryTag = QStringLiteral("hex:");
const QString DefaultValueName = QStringLiteral("@");

using EscapeRule = std::function<bool(const QString &text, qsizetype index)>;

// Control characters, and U+FEFF, which editors and decoders take for a
// byte-order mark and drop.
bool IsControl(QChar c)
{
    // U+FEFF is escaped too, so it cannot be lost at the start of a section or line.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xFEFF;
}

bool IsBlankAtEnd(const QString &text, qsizetype index)
{
    // Blanks count only at the very end (or, below, the very start), since only those would be
    // trimmed: "a b" stays as it is, while "a " becomes "a%20".
    return text.at(index).isSpace() && index == text.size() - 1;
}

bool IsBlankAtStart(const QString &text, qsizetype index)
{
    return text.at(index).isSpace() && index == 0;
}

bool MustEscapeInName(const QString &text, qsizetype index)
{
    static const QString specials = QStringLiteral("%\\/[]=;");
    const QChar c = text.at(index);
    return specials.contains(c) || IsControl(c) || IsBlankAtStart(text, index) || IsBlankAtEnd(text, index);
}

bool MustEscapeInValueName(const QString &text, qsizetype index)
{
    // "@" alone is the default value's name, so a named value spelled "@" must come out as "%40"
    // to stay distinct.
    return MustEscapeInName(text, index) || text.at(index) == QLatin1Char('@');
}

bool MustEscapeInText(const QString &text, qsizetype index)
{
    const QChar c = text.at(index);
    // Texts keep their leading blanks: after the "sz:" tag those blanks no longer start the line's
    // value, so only the end needs escaping.
    return c == QLatin1Char('%') || IsControl(c) || IsBlankAtEnd(text, index);
}

QString Escaped(const QString &text, const EscapeRule &mustEscape)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!mustEscape(text, i)) {
            result += text.at(i);
            continue;
        }
        // A character is escaped byte by byte in its UTF-8 form, with upper-case hex: "é" becomes
        // "%C3%A9" and a tab becomes "%09".
        for (const char byte : QString(text.at(i)).toUtf8())
            result += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
    }
    return result;
}

std::optional<QString> Unescaped(const QString &text)
{
    // A "%" not followed by two hex digits is refused before decoding, so "a%2" or "50%" reads as
    // malformed.
    static const QRegularExpression brokenEscape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (text.contains(brokenEscape))
        return std::nullopt;
    // A name or text may start with U+FEFF: it is a character here, not a mark.
    return ExactText::Decode(QByteArray::fromPercentEncoding(text.toUtf8()), QStringConverter::Utf8, false);
}

std::optional<TRegistryValue> DecodeInteger(const QString &data)
{
    bool ok = false;
    // toInt in base 10 rejects hex prefixes and values outside the 32-bit range, which matches the
    // "dword:" form.
    const int value = data.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return TRegistryValue(value);
}

std::optional<TRegistryValue> DecodeBinary(const QString &data)
{
    // Only an even count of hex digits is accepted. Empty data is accepted and gives an empty byte
    // array.
    static const QRegularExpression hexBytes(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    if (!hexBytes.match(data).hasMatch())
        return std::nullopt;
    return TRegistryValue(QByteArray::fromHex(data.toLatin1()));
}

} // namespace

QString EncodeKeyPath(const QStringList &keyNames)
{
    QStringList encoded;
    for (const QString &name : keyNames)
        encoded.append(Escaped(name, MustEscapeInName));
    // An empty name gives an empty segment here, which DecodeKeyPath refuses; the empty path
    // encodes to "" and so never decodes back.
    return encoded.join(QLatin1Char('\\'));
}

std::optional<QStringList> DecodeKeyPath(const QString &section)
{
    QStringList names;
    for (const QString &encoded : section.split(QLatin1Char('\\'))) {
        const std::optional<QString> name = Unescaped(encoded);
        if (!name || name->isEmpty())
            return std::nullopt;
        names.append(*name);
    }
    return names;
}

QString EncodeValueName(const QString &name)
{
    return name.isEmpty() ? DefaultValueName : Escaped(name, MustEscapeInValueName);
}

std::optional<QString> DecodeValueName(const QString &encoded)
{
    if (encoded == DefaultValueName)
        return QString();
    return Unescaped(encoded);
}

QString EncodeValue(const TRegistryValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return TextTag + Escaped(*text, MustEscapeInText);
    if (const auto *integer = std::get_if<int>(&value))
        return IntegerTag + QString::number(*integer);
    // The variant holds one of three types, so whatever is neither text nor integer is binary. Its
    // hex digits come out lower case.
    return BinaryTag + QString::fromLatin1(std::get<QByteArray>(value).toHex());
}

std::optional<TRegistryValue> DecodeValue(const QString &encoded)
{
    if (encoded.startsWith(TextTag)) {
        const std::optional<QString> text = Unescaped(encoded.mid(TextTag.size()));
        return text ? std::optional<TRegistryValue>(*text) : std::nullopt;
    }
    if (encoded.startsWith(IntegerTag))
        return DecodeInteger(encoded.mid(IntegerTag.size()));
    if (encoded.startsWith(BinaryTag))
        return DecodeBinary(encoded.mid(BinaryTag.size()));
    // Unknown tags, including data with no tag at all, give none, which CheckIntact reports as
    // damage.
    return std::nullopt;
}

} // namespace RegistryFormat
