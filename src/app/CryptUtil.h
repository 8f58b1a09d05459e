#pragma once

#include <QString>

// Obscures the passwords the user asks to remember (registry, session
// files): DES-ECB under a key derived from a built-in pass phrase, written
// as hexadecimal digits. Not protection against anyone who has the program;
// it only keeps passwords from being readable at a glance.
//
// The cipher works on bytes: a character entering it contributes its low
// 8 bits, a byte leaving it becomes the character with that code.
namespace CryptUtil {

// The stored text of a password. A password with characters above code 255,
// or one starting with code 0, is stored as its UTF-8 bytes behind a leading
// code-0 character, so that it survives the byte-wide cipher; every other
// password is stored byte for byte. A password with a lone surrogate half
// (no UTF-8 form) raises rather than coming back changed.
QString EncryptPassword(const QString &password);
// The password of a stored text; raises "Error: not a Hex String" for a text
// that is not hexadecimal.
QString DecryptPassword(const QString &storedText);

// DES-ECB of the plain text padded with code-0 characters to whole blocks of
// 8; the key is the low bytes of the first 8 characters of the key text
// (padded with code 0). Raises "Error: the last char is NULL char." when the
// plain text ends with a code-0 character, which decryption could not tell
// from padding.
QString EncryptText(const QString &plain, const QString &keyText);
// Decrypts every complete block of 8 and removes trailing code-0 characters.
QString DecryptText(const QString &cipher, const QString &keyText);

// Each character code as two (or more) lower-case hexadecimal digits.
QString HexEncode(const QString &text);
// Pairs of hexadecimal digits (either case) to characters; a final single
// digit is ignored.
QString HexDecode(const QString &text);

// MD5 over the first n bytes of the text's UTF-16LE encoding, where n is the
// text's length in characters, as 32 upper-case hexadecimal digits.
QString Md5HexUpper(const QString &text);

// The key text of stored passwords, derived from the built-in pass phrase.
QString PasswordKeyText();

} // namespace CryptUtil
