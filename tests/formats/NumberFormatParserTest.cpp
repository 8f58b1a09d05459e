/*
 * Checks TNumberFormatParser, which detects how a number text is spelled and rewrites it. The
 * spellings include grouping, comma decimals, a trailing minus, currency, hexadecimal, booleans
 * and NumberInt or NumberLong wrappers. Mode "DB" rewrites with a point as the decimal mark, and
 * any other mode uses the parser's own separator. A parameterised suite runs each spelling through
 * DetectNumberFormat and both rewrites under a point, comma or Arabic separator. Further tests
 * rewrite values under a column format fixed beforehand and expect AppException for hexadecimal
 * overflow and ambiguous texts. They also fix the enum order and names and feed huge and malformed
 * texts.
 */
#include "formats/NumberFormatParser.h"

#include "support/QStringPrinter.h"
#include "app/AppException.h"
#include "app/SystemUtil.h"

#include <gtest/gtest.h>

namespace {

// DecimalSeparator is the locale mark handed to the parser; Format is the detection expected; the
// last two are the expected rewrites for each mode.
struct TSpelling
{
    const char16_t *Text;
    char16_t DecimalSeparator;
    TNumberFormat Format;
    const char16_t *DatabaseText; // mode "DB"
    const char16_t *SqlText;      // mode "SQL"
};

// gtest finds this PrintTo by argument-dependent lookup and uses it to name a failing parameter,
// instead of printing the struct's raw bytes.
void PrintTo(const TSpelling &spelling, std::ostream *out)
{
    *out << QString::fromUtf16(spelling.Text).toStdString() << " (separator "
         << QString(QChar(spelling.DecimalSeparator)).toStdString() << ")";
}

// Empty fixture; TEST_P and the suites below attach to it.
class NumberSpellings : public ::testing::TestWithParam<TSpelling>
{
};

} // namespace

// Detection and both rewrites of one spelling under one locale separator.
TEST_P(NumberSpellings, DetectAndNormalize)
{
    const TSpelling &s = GetParam();
    const TNumberFormatParser parser{QChar(s.DecimalSeparator)};
    const QString text = QString::fromUtf16(s.Text);
    const TNumberFormat format = parser.DetectNumberFormat(text);
    // Compared by name, so a mismatch shows the enumerator instead of a bare number.
    EXPECT_EQ(NumberFormatName(format), NumberFormatName(s.Format));
    EXPECT_EQ(parser.NormalizeNumber(text, format, QStringLiteral("DB")), QString::fromUtf16(s.DatabaseText));
    EXPECT_EQ(parser.NormalizeNumber(text, format, QStringLiteral("SQL")), QString::fromUtf16(s.SqlText));
}

// Under a point locale "0,125" and ",125" are decimals while "10,125" and "1,234" are grouping. A
// trailing minus moves to the front. A hexadecimal text is read as 64 bits with the top bit as
// sign, so FFFFFFFFFFFFFFFF gives -1. Large results print in exponent form, such as 1E15.
// Lower-case "1a" is not detected as hexadecimal, though "1A" is.
INSTANTIATE_TEST_SUITE_P(
    PointLocale, NumberSpellings,
    ::testing::Values(
        TSpelling{u"1,234", '.', nfNormal, u"1234", u"1234"},
        TSpelling{u"0,125", '.', nfNethedland, u"0.125", u"0.125"},
        TSpelling{u"-0,125", '.', nfNethedland, u"-0.125", u"-0.125"},
        TSpelling{u"'0,125'", '.', nfNethedland, u"0.125", u"0.125"},
        TSpelling{u",125", '.', nfNethedland, u".125", u".125"},
        TSpelling{u"10,125", '.', nfNormal, u"10125", u"10125"},
        TSpelling{u"1,234.5", '.', nfNormal, u"1234.5", u"1234.5"},
        TSpelling{u"12,345,678.9", '.', nfNormal, u"12345678.9", u"12345678.9"},
        TSpelling{u"12,5", '.', nfNethedland, u"12.5", u"12.5"},
        TSpelling{u"1.234,5", '.', nfNethedland, u"1234.5", u"1234.5"},
        TSpelling{u"1,23,4", '.', nfNormal, u"1234", u"1234"},
        TSpelling{u"1,", '.', nfNormal, u"1", u"1"},
        TSpelling{u"100-", '.', nfNethedland, u"-100", u"-100"},
        TSpelling{u"1.234,5-", '.', nfNethedland, u"-1234.5", u"-1234.5"},
        TSpelling{u"1,234.5-", '.', nfNethedland, u"-1234.5", u"-1234.5"},
        TSpelling{u" Yes ", '.', nfBoolean, u"1", u"1"},
        TSpelling{u"TRUE", '.', nfBoolean, u"1", u"1"},
        TSpelling{u"n", '.', nfBoolean, u"0", u"0"},
        TSpelling{u"是", '.', nfBoolean, u"1", u"1"},
        TSpelling{u"否", '.', nfBoolean, u"0", u"0"},
        TSpelling{u"maybe", '.', nfNormal, u"maybe", u"maybe"},
        TSpelling{u"1A", '.', nfHex, u"26", u"26"},
        TSpelling{u"E", '.', nfHex, u"14", u"14"},
        TSpelling{u"FF", '.', nfHex, u"255", u"255"},
        TSpelling{u"1a", '.', nfNormal, u"1a", u"1a"},
        TSpelling{u"123", '.', nfNormal, u"123", u"123"},
        TSpelling{u"FFFFFFFFFFFFFFFF", '.', nfHex, u"-1", u"-1"},
        TSpelling{u"7FFFFFFFFFFFFFFF", '.', nfHex, u"9.22337203685478E18", u"9.22337203685478E18"},
        TSpelling{u"38D7EA4C68000", '.', nfHex, u"1E15", u"1E15"},
        TSpelling{u"$1,234.50", '.', nfDollar, u"1234.50", u"1234.50"},
        TSpelling{u" $12", '.', nfDollar, u"12", u"12"},
        TSpelling{u"NumberLong(42)", '.', nfNumberLong, u"42", u"42"},
        TSpelling{u"NumberInt(7", '.', nfNumberInt, u"7", u"7"},
        TSpelling{u"NumberInt(-7.5)", '.', nfNumberInt, u"-7.5", u"-7.5"},
        TSpelling{u"numberint(7)", '.', nfNormal, u"numberint(7)", u"numberint(7)"},
        TSpelling{u"'3.5'", '.', nfNormal, u"3.5", u"3.5"},
        TSpelling{u"\"3.5\"", '.', nfNormal, u"3.5", u"3.5"},
        TSpelling{u"'it''s'", '.', nfNormal, u"it's", u"it's"},
        TSpelling{u"  42  ", '.', nfNormal, u"42", u"42"},
        TSpelling{u"", '.', nfNormal, u"", u""},
        // Exponent texts are decimal, never hexadecimal.
        TSpelling{u"1E5", '.', nfNormal, u"1E5", u"1E5"},
        TSpelling{u"25E10", '.', nfNormal, u"25E10", u"25E10"},
        TSpelling{u"E5", '.', nfHex, u"229", u"229"},
        // Blanks and quotes do not change what the comma means.
        TSpelling{u"1,234 ", '.', nfNormal, u"1234", u"1234"},
        TSpelling{u" 1,234", '.', nfNormal, u"1234", u"1234"},
        TSpelling{u"'1,234'", '.', nfNormal, u"1234", u"1234"},
        TSpelling{u"\"1,234\"", '.', nfNormal, u"1234", u"1234"},
        TSpelling{u"'12,5 '", '.', nfNethedland, u"12.5", u"12.5"},
        // A trailing minus keeps the decimal point.
        TSpelling{u"1.5-", '.', nfNethedland, u"-1.5", u"-1.5"},
        TSpelling{u"0.25-", '.', nfNethedland, u"-0.25", u"-0.25"},
        // A sign before the currency sign.
        TSpelling{u"-$1,234.50", '.', nfDollar, u"-1234.50", u"-1234.50"},
        TSpelling{u"+$7", '.', nfDollar, u"7", u"7"},
        // A point before a comma is grouping, whatever the digits after it.
        TSpelling{u"1.234,567", '.', nfNethedland, u"1234.567", u"1234.567"},
        TSpelling{u"1.234.567,891", '.', nfNethedland, u"1234567.891", u"1234567.891"},
        TSpelling{u"-1.234.567,8", '.', nfNethedland, u"-1234567.8", u"-1234567.8"},
        TSpelling{u"1.234.567", '.', nfNormal, u"1234567", u"1234567"},
        TSpelling{u"1,5E3", '.', nfNormal, u"1.5E3", u"1.5E3"}));

// Here a lone comma is the decimal mark. "1,234" becomes 1.234 for the database, while the SQL
// rewrite keeps the comma, and "3.5" becomes 3,5 for SQL.
INSTANTIATE_TEST_SUITE_P(
    CommaLocale, NumberSpellings,
    ::testing::Values(
        TSpelling{u"1,234", ',', nfNethedland, u"1.234", u"1,234"},
        TSpelling{u"12,5", ',', nfNethedland, u"12.5", u"12,5"},
        TSpelling{u"3.5", ',', nfNormal, u"3.5", u"3,5"},
        TSpelling{u"1,234.5", ',', nfNormal, u"1234.5", u"1234,5"},
        TSpelling{u"12,345,678.9", ',', nfNormal, u"12345678.9", u"12345678,9"},
        TSpelling{u"$1,234.50", ',', nfDollar, u"1234.50", u"1234,50"},
        TSpelling{u"100-", ',', nfNethedland, u"-100", u"100-"}));

// U+066B is the Arabic decimal separator: SQL rewrites use it, DB rewrites still use a point.
INSTANTIATE_TEST_SUITE_P(
    OtherLocale, NumberSpellings,
    ::testing::Values(TSpelling{u"3.5", u'\u066B', nfNormal, u"3.5", u"3\u066B5"},
                      TSpelling{u"12,5", u'\u066B', nfNethedland, u"12.5", u"12\u066B5"}));

// A column keeps the format of its first value; later values of another
// spelling must still keep their meaning (or fail), never change silently.
TEST(NumberFormatParser, LaterValuesOfADetectedColumn)
{
    struct TCase
    {
        const char16_t *Text;
        TNumberFormat ColumnFormat;
        const char16_t *DatabaseText;
    };
    // Cases like "$1.234,50" in a dollar column and "1,234.5" in a comma column show that a text's
    // own marks can decide over the column's. "12" in a hexadecimal column gives 18.
    const TCase cases[] = {
        {u"1,234.5", nfNethedland, u"1234.5"},
        {u"12,345,678.9-", nfNethedland, u"-12345678.9"},
        {u"-$5", nfDollar, u"-5"},
        {u"$1.234,50", nfDollar, u"1234.50"},
        {u"$-5", nfDollar, u"-5"},
        {u"12", nfHex, u"18"},
        {u"ff", nfHex, u"255"},
        {u"12,5", nfUndefined, u"12.5"},
        // A single comma that cannot group digits is the decimal mark in
        // any column; one before three digits follows the column.
        {u"12,5", nfNormal, u"12.5"},
        {u"12,5", nfDollar, u"12.5"},
        {u"1,234", nfNethedland, u"1.234"},
        {u"1,234", nfNormal, u"1234"},
        {u"1.234", nfNethedland, u"1234"},
        {u"1.234", nfNormal, u"1.234"},
        {u"1.5", nfNethedland, u"1.5"},
        {u"1.5-", nfNormal, u"-1.5"},
        // Four digits before the mark cannot be a thousands group.
        {u"1234,567", nfNormal, u"1234.567"},
        {u"0002,899", nfNormal, u"0002.899"},
        {u"1234.567", nfNethedland, u"1234.567"},
        {u"NumberLong(9)", nfUndefined, u"9"},
    };
    // One parser for every case, since NormalizeNumber is const and takes the column format as an
    // argument.
    const TNumberFormatParser parser{QChar('.')};
    for (const TCase &c : cases)
        EXPECT_EQ(parser.NormalizeNumber(QString::fromUtf16(c.Text), c.ColumnFormat, QStringLiteral("DB")),
                  QString::fromUtf16(c.DatabaseText))
            << QString::fromUtf16(c.Text).toStdString();
}

TEST(NumberFormatParser, HexTextsThatDoNotFitRaise)
{
    const TNumberFormatParser parser{QChar('.')};
    try {
        // Seventeen significant hexadecimal digits do not fit in 64 bits.
        parser.NormalizeNumber(QStringLiteral("1FFFFFFFFFFFFFFFF"), nfHex, QStringLiteral("DB"));
        FAIL() << "no exception";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'1FFFFFFFFFFFFFFFF' is not a valid integer value"));
    }
    // Leading zeros do not count against the 16 digits.
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("0000000000000000FF"), nfHex, QStringLiteral("DB")), QStringLiteral("255"));
    // A point is no hexadecimal digit and an empty text has no digit, so both raise in a
    // hexadecimal column.
    EXPECT_THROW(parser.NormalizeNumber(QStringLiteral("12.5"), nfHex, QStringLiteral("DB")), AppException);
    EXPECT_THROW(parser.NormalizeNumber(QString(), nfHex, QStringLiteral("DB")), AppException);
}

// Number texts whose value cannot be told for sure are refused with the text
// and the reason, in every column format that reads them.
TEST(NumberFormatParser, AmbiguousNumberTextsAreRefused)
{
    const TNumberFormatParser parser{QChar('.')};
    // Each text has a point or comma that can neither group three digits nor be the single decimal
    // mark. For example, "1.23,4" has a two-digit group.
    const char16_t *texts[] = {u"1.2.3", u"1.23,4", u"1,234.5.6", u"1.2,3,4", u"12.34.567", u"$1.2.3", u"1.2.3-"};
    for (const char16_t *text : texts)
        for (TNumberFormat format : {nfUndefined, nfNormal, nfNethedland, nfDollar}) {
            const QString value = QString::fromUtf16(text);
            try {
                const QString result = parser.NormalizeNumber(value, format, QStringLiteral("DB"));
                ADD_FAILURE() << value.toStdString() << " gave " << result.toStdString();
            } catch (const AppException &e) {
                // Only the start of the message is fixed, which leaves the reason after it free.
                EXPECT_TRUE(e.message().startsWith(QLatin1Char('\'') + value + QStringLiteral("' is not a valid number")))
                    << e.message().toStdString();
            }
        }
}

TEST(NumberFormatParser, ModeIsDatabaseOnlyForExactlyDB)
{
    // With a comma parser only the exact, case-sensitive "DB" gives a point; "db" and an empty
    // mode both give the comma.
    const TNumberFormatParser parser{QChar(',')};
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("3.5"), nfNormal, QStringLiteral("DB")), QStringLiteral("3.5"));
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("3.5"), nfNormal, QStringLiteral("db")), QStringLiteral("3,5"));
    EXPECT_EQ(parser.NormalizeNumber(QStringLiteral("3.5"), nfNormal, QString()), QStringLiteral("3,5"));
}

TEST(NumberFormatParser, DecimalSeparatorComesFromTheUserLocale)
{
    // A default-built parser takes its separator from SystemUtil, so the check holds under any
    // machine locale.
    EXPECT_EQ(TNumberFormatParser().DecimalSeparator(), SystemUtil::LocaleDecimalSeparator());
}

TEST(NumberFormatParser, EnumeratorNames)
{
    const TNumberFormat formats[] = {nfUndefined, nfNethedland, nfBoolean, nfHex, nfDollar, nfNumberInt, nfNumberLong, nfNormal};
    const char *names[] = {"nfUndefined", "nfNethedland", "nfBoolean", "nfHex", "nfDollar", "nfNumberInt", "nfNumberLong", "nfNormal"};
    for (int i = 0; i < 8; ++i) {
        // The integer values are pinned to 0 through 7 in this order, so numbers stored or
        // compared elsewhere keep their meaning.
        EXPECT_EQ(int(formats[i]), i);
        EXPECT_EQ(NumberFormatName(formats[i]), QLatin1String(names[i]));
    }
}

// Huge, binary and half-formed texts: a result or the hexadecimal reader's
// error, never a crash.
TEST(NumberFormatParser, HugeAndMalformedTexts)
{
    const TNumberFormatParser parser{QChar('.')};
    const QString digits(100000, QLatin1Char('7'));
    // A 100000-digit run is detected as plain and comes back unchanged.
    EXPECT_EQ(parser.DetectNumberFormat(digits), nfNormal);
    EXPECT_EQ(parser.NormalizeNumber(digits, nfNormal, QStringLiteral("DB")), digits);

    // Fifty thousand commas in a row are read as grouping and removed, leaving 1.5.
    const QString grouped = QStringLiteral("1") + QString(50000, QLatin1Char(',')) + QStringLiteral(".5");
    EXPECT_EQ(parser.NormalizeNumber(grouped, parser.DetectNumberFormat(grouped), QStringLiteral("DB")), QStringLiteral("1.5"));

    const QString hex(100000, QLatin1Char('A'));
    // Only capital A letters, which detection reads as hexadecimal, far more than sixteen digits,
    // so normalising must raise.
    ASSERT_EQ(parser.DetectNumberFormat(hex), nfHex);
    EXPECT_THROW(parser.NormalizeNumber(hex, nfHex, QStringLiteral("DB")), AppException);

    QString binary;
    for (int i = 0; i < 5000; ++i)
        binary.append(QChar(char16_t(i % 0x80 + 1)));
    const TNumberFormat format = parser.DetectNumberFormat(binary);
    EXPECT_NO_THROW(parser.NormalizeNumber(binary, format, QStringLiteral("SQL")));

    // Fragments with a sign, mark, quote or wrapper but no digits; each must normalise under its
    // own detected format without throwing.
    const char16_t *halfFormed[] = {u"-", u",", u"$", u"'", u"''", u"NumberInt", u"NumberLong(", u"1,2,", u".,.", u"--"};
    for (const char16_t *text : halfFormed) {
        const QString value = QString::fromUtf16(text);
        EXPECT_NO_THROW(parser.NormalizeNumber(value, parser.DetectNumberFormat(value), QStringLiteral("DB"))) << value.toStdString();
    }
}
