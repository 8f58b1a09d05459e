#include "app/CryptUtil.h"

#include "app/AppException.h"
#include "app/ExactText.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringDecoder>
#include <nettle/des.h>


namespace CryptUtil {

namespace {

// Changing it makes every stored password unreadable.
const QString PassPhrase = QStringLiteral("58213");

constexpr qsizetype BlockSize = DES_BLOCK_SIZE;
constexpr QChar PadChar = QChar(0);
// Leads a password stored as UTF-8; a typed password never starts with it.
constexpr QChar Utf8Marker = QChar(0);

QByteArray LowBytes(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<char>(text.at(i).unicode() & 0xFF);
    return bytes;
}

QString CharsOfBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

// Weak and semi-weak keys are legal here: a short key text pads with zeros,
// and an all-zero key is weak. Nettle reports them but sets the schedule up
// all the same; parity bits play no part in it.
des_ctx KeySchedule(const QString &keyText)
{
    const QByteArray key = LowBytes(keyText.leftJustified(BlockSize, PadChar, true));
    des_ctx context;
    des_set_key(&context, reinterpret_cast<const uint8_t *>(key.constData()));
    return context;
}

bool HasCharAbove255(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return true;
    }
    return false;
}

int HexDigitValue(QChar c)
{
    const char16_t code = c.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    if (code >= u'a' && code <= u'f')
        return code - u'a' + 10;
    if (code >= u'A' && code <= u'F')
        return code - u'A' + 10;
    throw AppException(QStringLiteral("Error: not a Hex String"));
}

} // namespace

QString EncryptText(const QString &plain, const QString &keyText)
{
    if (!plain.isEmpty() && plain.back() == PadChar)
        throw AppException(QStringLiteral("Error: the last char is NULL char."));
    const des_ctx context = KeySchedule(keyText);
    const qsizetype paddedSize = (plain.size() + BlockSize - 1) / BlockSize * BlockSize;
    const QByteArray input = LowBytes(plain.leftJustified(paddedSize, PadChar));
    QByteArray output(paddedSize, Qt::Uninitialized);
    des_encrypt(&context, static_cast<size_t>(paddedSize), reinterpret_cast<uint8_t *>(output.data()),
                reinterpret_cast<const uint8_t *>(input.constData()));
    return CharsOfBytes(output);
}

QString DecryptText(const QString &cipher, const QString &keyText)
{
    const des_ctx context = KeySchedule(keyText);
    const qsizetype wholeBlocks = cipher.size() / BlockSize * BlockSize;
    const QByteArray input = LowBytes(cipher.left(wholeBlocks));
    QByteArray output(wholeBlocks, Qt::Uninitialized);
    des_decrypt(&context, static_cast<size_t>(wholeBlocks), reinterpret_cast<uint8_t *>(output.data()),
                reinterpret_cast<const uint8_t *>(input.constData()));
    QString plain = CharsOfBytes(output);
    while (plain.endsWith(PadChar))
        plain.chop(1);
    return plain;
}

QString HexEncode(const QString &text)
{
    QString hex;
    hex.reserve(text.size() * 2);
    for (QChar c : text)
        hex += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    return hex;
}

QString HexDecode(const QString &text)
{
    QString decoded;
    decoded.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        decoded += QChar(char16_t(HexDigitValue(text.at(i)) * 16 + HexDigitValue(text.at(i + 1))));
    return decoded;
}

QString Md5HexUpper(const QString &text)
{
    QByteArray utf16le;
    utf16le.reserve(text.size() * 2);
    for (QChar c : text) {
        utf16le.append(static_cast<char>(c.unicode() & 0xFF));
        utf16le.append(static_cast<char>(c.unicode() >> 8));
    }
    const QByteArray digest = QCryptographicHash::hash(utf16le.left(text.size()), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex().toUpper());
}

QString PasswordKeyText()
{
    return Md5HexUpper(PassPhrase);
}

QString EncryptPassword(const QString &password)
{
    // A lone surrogate half has no UTF-8 form and would come back changed.
    if (ExactText::HasLoneSurrogate(password))
        throw AppException(QStringLiteral("Error: the password holds a lone surrogate character and cannot be stored."));
    // The cipher keeps only the low byte of each character: such a password
    // would come back changed, so it travels as UTF-8 bytes instead; so does
    // one that starts with the marker character itself.
    const bool asUtf8 = HasCharAbove255(password) || password.startsWith(Utf8Marker);
    const QString plain = asUtf8 ? QString(Utf8Marker) + QString::fromLatin1(password.toUtf8()) : password;
    return HexEncode(EncryptText(plain, PasswordKeyText()));
}

QString DecryptPassword(const QString &storedText)
{
    const QString plain = DecryptText(HexDecode(storedText), PasswordKeyText());
    if (!plain.startsWith(Utf8Marker))
        return plain;
    // A leading U+FEFF is part of the password, not a byte-order mark.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(plain.mid(1).toLatin1());
}

} // namespace CryptUtil
