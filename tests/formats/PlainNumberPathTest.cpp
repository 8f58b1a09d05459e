#include "formats/NumberFormatParser.h"

#include "support/QStringPrinter.h"
#include "app/AppException.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

// Plain number texts ("123", "-12.50") take a short way through
// NormalizeNumber. The same value in blanks or quotes takes the general
// reader, which drops both; the two ways must give the same text.
namespace {

// A refusal becomes nullopt, so a text refused both plainly and wrapped counts as agreement, and a
// refusal on only one side shows up as a mismatch.
std::optional<QString> Normalized(const TNumberFormatParser &parser, const QString &text, TNumberFormat format,
                                  const QString &mode)
{
    try {
        return parser.NormalizeNumber(text, format, mode);
    } catch (const AppException &) {
        return std::nullopt;
    }
}

// Every way the general reader is reached with the same value.
QStringList GeneralSpellings(const QString &text)
{
    // For "12" this gives " 12 ", "'12'" and "\"12\"".
    return {QLatin1Char(' ') + text + QLatin1Char(' '), QLatin1Char('\'') + text + QLatin1Char('\''),
            QLatin1Char('"') + text + QLatin1Char('"')};
}

void ExpectSameAsGeneral(const QString &text)
{
    // Each text is compared 24 times: 2 separators × 2 formats × 2 modes × 3 spellings.
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        const TNumberFormatParser parser(separator);
        for (const TNumberFormat format : {nfNormal, nfUndefined}) {
            for (const QString &mode : {QStringLiteral("DB"), QStringLiteral("SQL")}) {
                const std::optional<QString> direct = Normalized(parser, text, format, mode);
                for (const QString &spelling : GeneralSpellings(text))
                    EXPECT_EQ(direct, Normalized(parser, spelling, format, mode))
                        << "text [" << text.toStdString() << "] as [" << spelling.toStdString() << "] separator "
                        << QString(separator).toStdString() << " mode " << mode.toStdString();
            }
        }
    }
}

QString RandomText(QRandomGenerator &random, const char *alphabet, int maxLength)
{
    const QLatin1StringView letters(alphabet);
    QString text;
    // bounded(n) never returns n, so the +1 lets lengths run from 0 to maxLength inclusive, the
    // empty text among them.
    const int length = int(random.bounded(maxLength + 1));
    for (int i = 0; i < length; ++i)
        text += letters.at(random.bounded(int(letters.size())));
    return text;
}

} // namespace

TEST(PlainNumberPath, PlainTextsKeepTheirValue)
{
    struct TCase
    {
        const char *Text;
        char Separator;
        const char *Database;
        const char *Sql;
    };
    // The DB column always keeps the point, while SQL output uses the parser's separator ("-12.50"
    // with ',' gives "-12,50"). "-0", leading zeros and the 31-digit value come back exactly as
    // written, with no rounding through a double.
    const TCase cases[] = {
        {"123", '.', "123", "123"},
        {"-12.50", '.', "-12.50", "-12.50"},
        {"-12.50", ',', "-12.50", "-12,50"},
        {"0.125", ',', "0.125", "0,125"},
        {"1.234", '.', "1.234", "1.234"},
        {"1.234", ',', "1.234", "1,234"},
        {"-0", '.', "-0", "-0"},
        {"00012", '.', "00012", "00012"},
        {"123456789012345678901234567890.5", '.', "123456789012345678901234567890.5",
         "123456789012345678901234567890.5"},
    };
    for (const TCase &c : cases) {
        const TNumberFormatParser parser{QChar(QLatin1Char(c.Separator))};
        const QString text = QString::fromLatin1(c.Text);
        EXPECT_EQ(parser.NormalizeNumber(text, nfNormal, QStringLiteral("DB")), QString::fromLatin1(c.Database)) << c.Text;
        EXPECT_EQ(parser.NormalizeNumber(text, nfNormal, QStringLiteral("SQL")), QString::fromLatin1(c.Sql)) << c.Text;
        // The fixed cases must also agree with their blank- and quote-wrapped spellings.
        ExpectSameAsGeneral(text);
    }
}

// Texts next to the plain form, and a plain text in a column of another
// format, still get the general reading.
TEST(PlainNumberPath, NearlyPlainTextsAndOtherFormats)
{
    const TNumberFormatParser parser{QChar(QLatin1Char('.'))};
    // Under nfNethedland the point is a grouping mark, so "1.234" reads as 1234.
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("1.234"), nfNethedland, QStringLiteral("DB")), QStringLiteral("1234"));
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("1,234"), nfNormal, QStringLiteral("DB")), QStringLiteral("1234"));
    // A leading plus is dropped, and under nfNethedland a trailing minus moves to the front ("12-"
    // gives "-12").
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("+12.5"), nfNormal, QStringLiteral("DB")), QStringLiteral("12.5"));
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("12-"), nfNethedland, QStringLiteral("DB")), QStringLiteral("-12"));
    // Under nfHex "12" is read as hexadecimal 0x12, written out as 18.
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("12"), nfHex, QStringLiteral("DB")), QStringLiteral("18"));
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("1"), nfBoolean, QStringLiteral("DB")), QStringLiteral("0"));
    EXPECT_THROW(parser.NormalizeNumber(QStringLiteral("1.2.3"), nfNormal, QStringLiteral("DB")), AppException);
    // These edge texts have no fixed expected output: the empty text, a lone minus, an exponent,
    // an inner blank and non-Latin digits only have to match their wrapped spellings.
    for (const char *text : {"12.", ".5", "-.5", "--1", "1e5", "-", "", "1 2", "١٢"})
        ExpectSameAsGeneral(QString::fromUtf8(text));
}

// Generated texts of digits, minus signs and points: plain ones and the
// malformed ones around them.
TEST(PlainNumberPath, GeneratedTextsAgreeWithTheGeneralReader)
{
    // The fixed seed makes the 3000 rounds repeat identically.
    QRandomGenerator random(20261212);
    for (int i = 0; i < 3000; ++i) {
        QString plain = random.bounded(2) ? QStringLiteral("-") : QString();
        plain += QString::number(random.bounded(1000000));
        if (random.bounded(2))
            plain += QLatin1Char('.') + QString::number(random.bounded(100000)).rightJustified(int(random.bounded(1, 6)), QLatin1Char('0'));
        ExpectSameAsGeneral(plain);
        // Up to 12 characters drawn from digits, minus and point, mostly malformed texts next to
        // the plain form.
        ExpectSameAsGeneral(RandomText(random, "0123456789-.", 12));
    }
}

// The binder reads plain decimals with PlainDecimalValue instead of
// QString::toDouble: both must give the same double, bit for bit.
TEST(PlainNumberPath, PlainDecimalValueRoundsAsToDouble)
{
    const auto expectSameDouble = [](const QString &text) {
        bool ok = false;
        const double general = text.toDouble(&ok);
        const std::optional<double> plain = TNumberFormatParser::PlainDecimalValue(text);
        if (!plain)
            return;
        ASSERT_TRUE(ok) << text.toStdString();
        EXPECT_EQ(std::memcmp(&general, &*plain, sizeof(double)), 0) << text.toStdString() << " " << general << " " << *plain;
    };
    // Values near rounding limits: 2^53 + 1, which no double holds exactly, a value past double
    // precision, and a 60-digit fraction.
    for (const char *text : {"0", "-0", "0.1", "-12.50", "9007199254740993", "0.30000000000000004",
                             "123456789012345678901234567890.123456789", "2.2250738585072011", "1.7976931348623157",
                             "0.000000000000000000000000000000000000000000000000000000000001"})
        expectSameDouble(QString::fromLatin1(text));
    EXPECT_EQ(TNumberFormatParser::PlainDecimalValue(u"-12.50"), -12.5);
    EXPECT_FALSE(TNumberFormatParser::PlainDecimalValue(u"1e5"));
    EXPECT_FALSE(TNumberFormatParser::PlainDecimalValue(u" 12"));
    EXPECT_FALSE(TNumberFormatParser::PlainDecimalValue(u"1,5"));
    // A 65-digit text is refused, so the binder's fallback handles it.
    EXPECT_FALSE(TNumberFormatParser::PlainDecimalValue(QString(65, QLatin1Char('9'))));

    QRandomGenerator random(1212);
    for (int i = 0; i < 20000; ++i) {
        QString text = random.bounded(2) ? QStringLiteral("-") : QString();
        text += RandomText(random, "0123456789", 1 + int(random.bounded(24)));
        // The random part may be empty, leaving "" or "-", so a 7 is added to guarantee at least
        // one digit.
        if (text.endsWith(QLatin1Char('-')) || text.isEmpty())
            text += QLatin1Char('7');
        // In about two rounds of three a fraction from 1 to 999999998 is appended.
        if (random.bounded(3))
            text += QLatin1Char('.') + QString::number(random.bounded(1, 999999999));
        expectSameDouble(text);
        // Every generated text must be accepted, so the lambda's early return never hides these
        // cases.
        ASSERT_TRUE(TNumberFormatParser::PlainDecimalValue(text)) << text.toStdString();
    }
}
