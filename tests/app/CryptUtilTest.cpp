#include "app/AppException.h"
#include "app/CryptUtil.h"

#include <QByteArray>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

using namespace CryptUtil;

namespace {

// The characters whose codes are the given bytes; highByte is put above each
// of them to show that only the low 8 bits enter the cipher.
QString CharsOfHex(const char *hex, char16_t highByte = 0)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString text;
    for (char byte : bytes)
        text += QChar(char16_t(highByte << 8 | static_cast<unsigned char>(byte)));
    return text;
}

QString UpperHex(const QString &text)
{
    return HexEncode(text).toUpper();
}

void ExpectMessage(const std::function<void()> &action, const QString &message)
{
    try {
        action();
        ADD_FAILURE() << "no exception, expected " << message.toStdString();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), message);
    }
}

struct KnownAnswer {
    const char *name;
    QString key;
    const char *plain;
    const char *cipher;
};

class DesKnownAnswer : public ::testing::TestWithParam<KnownAnswer>
{
};

} // namespace

// Published DES test vectors (FIPS 81 and the NBS/NIST known-answer tables),
// fed through the text routines as characters with those codes.
TEST_P(DesKnownAnswer, EncryptsAndDecryptsTheVector)
{
    const KnownAnswer &vector = GetParam();
    const QString plain = CharsOfHex(vector.plain);
    const QString cipher = CharsOfHex(vector.cipher);
    EXPECT_EQ(UpperHex(EncryptText(plain, vector.key)), vector.cipher);
    EXPECT_EQ(DecryptText(cipher, vector.key), plain);
}

INSTANTIATE_TEST_SUITE_P(
    CryptUtil, DesKnownAnswer,
    ::testing::Values(
        KnownAnswer{"Classic", CharsOfHex("133457799BBCDFF1"), "0123456789ABCDEF", "85E813540F0AB405"},
        // The same key with every parity bit flipped: parity plays no part.
        KnownAnswer{"ParityIgnored", CharsOfHex("123556789ABDDEF0"), "0123456789ABCDEF", "85E813540F0AB405"},
        // Only the low byte of each key and plain character counts.
        KnownAnswer{"HighBytesIgnored", CharsOfHex("133457799BBCDFF1", 0x40), "0123456789ABCDEF", "85E813540F0AB405"},
        KnownAnswer{"CipherOfZeros", CharsOfHex("0E329232EA6D0D73"), "8787878787878787", "0000000000000000"},
        KnownAnswer{"NowIsTheTime", CharsOfHex("0123456789ABCDEF"), "4E6F77206973207468652074696D6520666F7220616C6C20",
                    "3FA40E8A984D48156A271787AB8883F9893D51EC4B563B53"},
        // A weak key is used, not refused.
        KnownAnswer{"WeakKey", CharsOfHex("0101010101010101"), "0000000000000001", "166B40B44ABA4BD6"},
        KnownAnswer{"WeakKeyIsItsOwnInverse", CharsOfHex("0101010101010101"), "166B40B44ABA4BD6", "0000000000000001"},
        // An empty key text pads to the all-zero key, the same weak key.
        KnownAnswer{"EmptyKeyText", QString(), "0000000000000001", "166B40B44ABA4BD6"},
        // Characters after the eighth are not part of the key.
        KnownAnswer{"LongKeyText", CharsOfHex("133457799BBCDFF1") + "ignored", "0123456789ABCDEF", "85E813540F0AB405"}),
    [](const ::testing::TestParamInfo<KnownAnswer> &info) { return info.param.name; });

TEST(CryptUtil, PlainTextIsPaddedToWholeBlocks)
{
    const QString key = "key";
    EXPECT_EQ(EncryptText("", key), "");
    EXPECT_EQ(EncryptText("12345678", key).size(), 8);
    EXPECT_EQ(EncryptText("123456789", key).size(), 16);
    // Padding is code 0: the short block equals the full block ending in zeros.
    const QString padded = QString("abc") + QString(5, QChar(0)) + "next";
    EXPECT_EQ(EncryptText("abc", key), EncryptText(padded, key).left(8));
    EXPECT_EQ(DecryptText(EncryptText("abc", key), key), "abc");
}

TEST(CryptUtil, DecryptionIgnoresAnIncompleteBlockAndDropsPadding)
{
    const QString key = "k";
    const QString cipher = EncryptText("password1", key);
    EXPECT_EQ(DecryptText(cipher + "xyz", key), "password1");
    EXPECT_EQ(DecryptText("short", key), "");
    // A code-0 character inside the text survives; only trailing ones go.
    const QString inner = QString("a") + QChar(0) + "b";
    EXPECT_EQ(DecryptText(EncryptText(inner, key), key), inner);
}

TEST(CryptUtil, PlainTextEndingInCodeZeroIsRefused)
{
    ExpectMessage([] { EncryptText(QString("abc") + QChar(0), "key"); }, "Error: the last char is NULL char.");
    ExpectMessage([] { EncryptPassword(QString(QChar(0))); }, "Error: the last char is NULL char.");
}

TEST(CryptUtil, HexEncodeAndDecode)
{
    EXPECT_EQ(HexEncode(CharsOfHex("017F80FF")), "017f80ff");
    EXPECT_EQ(HexEncode(""), "");
    EXPECT_EQ(HexEncode(QString(QChar(0x1234))), "1234");

    EXPECT_EQ(HexDecode("017f80ff"), CharsOfHex("017F80FF"));
    EXPECT_EQ(HexDecode("017F80FF"), CharsOfHex("017F80FF"));
    EXPECT_EQ(HexDecode("41b"), "A");
    EXPECT_EQ(HexDecode(""), "");
    for (const char *bad : {"4g", "zz00", "0 ", "-1", "4142x1"})
        ExpectMessage([bad] { HexDecode(bad); }, "Error: not a Hex String");
}

TEST(CryptUtil, Md5HexUpperCoversOneByteForEachCharacter)
{
    // RFC 1321 digests, reached through texts whose first n UTF-16LE bytes
    // are the RFC's messages.
    EXPECT_EQ(Md5HexUpper(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Md5HexUpper("a"), "0CC175B9C0F1B6A831C399E269772661");
    EXPECT_EQ(Md5HexUpper(QString(QChar(0x6261)) + "cz"), "900150983CD24FB0D6963F7D28E17F72");
    // Five characters: the digest of "1", 0, "2", 0, "3".
    EXPECT_EQ(Md5HexUpper("12345"), "E82DD43E44C526C3D866EF1F61EA4C5C");
}

TEST(CryptUtil, StoredPasswordFormat)
{
    EXPECT_EQ(EncryptPassword("12345678").size(), 16);
    EXPECT_EQ(EncryptPassword("123456789").size(), 32);
    EXPECT_EQ(EncryptPassword(""), "");
    EXPECT_EQ(DecryptPassword(""), "");
    // Stored passwords must stay readable: the pass phrase and key derivation
    // are fixed.
    EXPECT_EQ(EncryptPassword("secret"), "9fd32ec040940491");
    EXPECT_EQ(DecryptPassword("9fd32ec040940491"), "secret");
    EXPECT_EQ(DecryptPassword("9FD32EC040940491"), "secret");
}

TEST(CryptUtil, PasswordsSurviveTheRoundTrip)
{
    QString everyByte;
    for (char16_t code = 1; code <= 255; ++code)
        everyByte += QChar(code);
    const QString passwords[] = {
        "a",
        "Tr0ub4dor&3",
        everyByte,
        QString("with") + QChar(0) + "inside",
        QString::fromUtf8("Größe"),
        QString::fromUtf8("пароль"),
        QString::fromUtf8("密码🔑x"),
        // The marker character and a byte-order mark at the start belong to
        // the password.
        QString(QChar(0)) + "lead",
        QString(QChar(0)) + QChar(0) + "x",
        QString(QChar(0xFEFF)) + "lead",
        QString(QChar(0xFEFF)),
        QString(QChar(0)) + QString::fromUtf8("Größe"),
    };
    for (const QString &password : passwords) {
        const QString stored = EncryptPassword(password);
        EXPECT_EQ(DecryptPassword(stored), password) << password.toStdString();
        EXPECT_EQ(DecryptPassword(stored.toUpper()), password) << password.toStdString();
        EXPECT_FALSE(stored.contains(QRegularExpression("[^0-9a-f]"))) << stored.toStdString();
    }
}

// A lone surrogate half has no byte form: refused, never stored as "?".
TEST(CryptUtil, PasswordsWithALoneSurrogateAreRefused)
{
    for (const QString &password : {QString(QChar(0xD800)), "ab" + QString(QChar(0xDFFF)), QString(QChar(0xDC00)) + QChar(0xD800)})
        EXPECT_THROW(EncryptPassword(password), AppException) << password.toUtf8().toHex().toStdString();
}

TEST(CryptUtil, NonHexStoredPasswordIsRefused)
{
    ExpectMessage([] { DecryptPassword("9fd32ec04094049g"); }, "Error: not a Hex String");
    ExpectMessage([] { DecryptPassword("not a password"); }, "Error: not a Hex String");
}
