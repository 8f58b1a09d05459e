/*
 * Tests a detector that names the date format of a text. It matches the text against an ordered
 * table of 88 patterns: the first match gives the format name, and no match gives Cannot Detect.
 * RowExamples pairs every row with a value that row must catch despite all rows before it.
 * DetectOneByOne is the reference that tries the rows one at a time. The later tests feed
 * DetectFormat ordinary, edge-of-range, near-miss and very long texts, and require either the
 * reference's answer or a fixed one. Letter case, surrounding blanks and enclosing quotes are
 * expected not to change the answer.
 */
#include "formats/DateFormatDetector.h"
#include "formats/TextQuotes.h"
#include "support/QStringPrinter.h"
#include "app/PatternUtil.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct TRowExample
{
    // Row is the 1-based position in the detector's table, so row 59 is Entries().at(58).
    int Row;
    const char16_t *Value;
    const char16_t *Format;
};

// One value per table row, each recognised by that very row: the earlier
// rows must not catch it first.
const TRowExample RowExamples[] = {
        {1, u"05/JAN/2020:10:20:30 +0100", u"dd/mon/yyyy:hh24:mi:ss TZR"},
        {2, u"JAN 05 2020 10:20AM", u"mon dd yyyy hh:miAM"},
        {3, u"05/06/2020", u"mm/dd/yyyy"},
        {4, u"2020.01.05", u"yyyy.mm.dd"},
        {5, u"25/06/2020", u"dd/mm/yyyy"},
        {6, u"25.06.2020", u"dd.mm.yyyy"},
        {7, u"25-06-2020", u"dd-mm-yyyy"},
        {8, u"05 JAN 2020", u"dd mon yyyy"},
        {9, u"JAN 05, 2020", u"mon dd, yyyy"},
        {10, u"10:20:30", u"hh24:mi:ss"},
        {11, u"JAN 05 2020 10:20:30:123AM", u"mon dd yyyy hh:mi:ss:fffAM"},
        {12, u"06-25-2020", u"mm-dd-yyyy"},
        {13, u"2020/01/05", u"yyyy/mm/dd"},
        {14, u"20200105", u"yyyymmdd"},
        {15, u"20200105102030", u"yyyymmddhh24miss"},
        {16, u"05 JAN 2020 10:20:30:123", u"dd mon yyyy hh24:mi:ss:fff"},
        {17, u"10:20:30:123", u"hh24:mi:ss:fff"},
        {18, u"10:20:30 PM", u"hh24:mi:ss AM"},
        {19, u"2020-01-05 10:20:30", u"yyyy-mm-dd hh24:mi:ss"},
        {20, u"2020-01-05 10:20", u"yyyy-mm-dd hh24:mi"},
        {21, u"20200105 10:20:30", u"yyyymmdd hh24:mi:ss"},
        {22, u"2020-01-05 10:20:30.1", u"yyyy-mm-dd hh24:mi:ss.f"},
        {23, u"2020-01-05 10:20:30.12", u"yyyy-mm-dd hh24:mi:ss.ff"},
        {24, u"2020-01-05 10:20:30.123", u"yyyy-mm-dd hh24:mi:ss.fff"},
        {25, u"2020-01-05T10:20:30.123", u"yyyy-mm-ddThh24:mi:ss.fff"},
        {26, u"2020.01.05 10:20:30.123", u"yyyy.mm.dd hh24:mi:ss.fff"},
        {27, u"2020 01 05 10:20:30", u"yyyy mm dd hh24:mi:ss"},
        {28, u"01/25/20", u"mm/dd/yy"},
        {29, u"20.01.05", u"yy.mm.dd"},
        {30, u"25/06/20", u"dd/mm/yy"},
        {31, u"05.06.99", u"dd.mm.yy"},
        {32, u"25-06-20", u"dd-mm-yy"},
        {33, u"05 JAN 20", u"dd mon yy"},
        {34, u"JAN 05, 20", u"mon dd, yy"},
        {35, u"06-25-20", u"mm-dd-yy"},
        {36, u"99/01/05", u"yy/mm/dd"},
        {37, u"200105", u"yymmdd"},
        {38, u"202012", u"yyyymm"},
        {39, u"2020-01", u"yyyy-mm"},
        {40, u"01/05/20 10:20:30 PM", u"mm/dd/yy hh:mi:ss AM"},
        {41, u"2020-1-5", u"yyyy-mm-dd"},
        {42, u"25/06/2020 10:20:30", u"dd/mm/yyyy hh24:mi:ss"},
        {43, u"06.25.2020 10.20.30", u"mm.dd.yyyy hh24.mi.ss"},
        {44, u"2020/01/05 10:20", u"yyyy/mm/dd hh24:mi"},
        {45, u"25/06/2020 10:20", u"dd/mm/yyyy hh24:mi"},
        {46, u"10-JAN-20", u"dd-mon-yy"},
        {47, u"2020/01/05 PM 10:20:30", u"yyyy/mm/dd AM hh:mi:ss"},
        {48, u"2020-01-05 PM 10:20:30", u"yyyy-mm-dd AM hh:mi:ss"},
        {49, u"2020-01-05-10.20.30.123456", u"yyyy-mm-dd-hh24.mi.ss.ffffff"},
        {50, u"2020-01-05 10:20:30.123456", u"yyyy-mm-dd hh24:mi:ss.ffffff"},
        {51, u"2020-01-05 10:20:30.1234567", u"yyyy-mm-dd hh24:mi:ss.fffffff"},
        {52, u"2020-01-05 10:20:30.123456789", u"yyyy-mm-dd hh24:mi:ss.fffffffff"},
        {53, u"2020-01-05 10:20:30.1234567 +05:00", u"yyyy-mm-dd hh24:mi:ss.fffffff TZR"},
        {54, u"2020-01-05 10:20:30.123456+05:00", u"yyyy-mm-dd hh24:mi:ss.ffffffTZR"},
        {55, u"SUN, 05 JAN 2020", u"dy, dd mon yyyy"},
        {56, u"SUN, 05 JAN 2020 10:20:30 +0100", u"dy, dd mon yyyy hh24:mi:ss TZR"},
        {57, u"SUN JAN 05 2020 10:20:30 GMT+0100", u"dy mon dd yyyy hh24:mi:ss GMTTZR"},
        {58, u"SUN JAN 05 10:20:30 +0100 2020", u"dy mon dd hh24:mi:ss TZR yyyy"},
        {59, u"ISODate(\"2020-01-05T10:20:30.123Z\")", u"ISODate"},
        {60, u"2020-01-05 10:20:30+05:00", u"yyyy-mm-dd hh24:mi:ssTZR"},
        {61, u"2020-01-05 10:20:30Z", u"yyyy-mm-dd hh24:mi:ssZ"},
        {62, u"2020-01-05T10:20:30Z", u"yyyy-mm-ddThh24:mi:ssZ"},
        {63, u"2020-01-05T10:20:30.123Z", u"yyyy-mm-ddThh24:mi:ss.fffZ"},
        {64, u"2020-01-05T10:20:30.123456Z", u"yyyy-mm-ddThh24:mi:ss.ffffffZ"},
        {65, u"2020-01-05T10:20:30.123456", u"yyyy-mm-ddThh24:mi:ss.ffffff"},
        {66, u"2020-01-05T10:20:30", u"yyyy-mm-ddThh24:mi:ss"},
        {67, u"2020-01-05T10:20:30+05:00", u"yyyy-mm-ddThh24:mi:ssTZR"},
        {68, u"2020-01-05T10:20:30.123+05:00", u"yyyy-mm-ddThh24:mi:ss.fffTZR"},
        {69, u"25.06.2020.", u"dd.mm.yyyy."},
        {70, u"25.06.2020. 10:20:30", u"dd.mm.yyyy. hh24:mi:ss"},
        {71, u"25.06.2020 10:20:30", u"dd.mm.yyyy hh24:mi:ss"},
        {72, u"2020/01/05 10:20:30", u"yyyy/mm/dd hh24:mi:ss"},
        {73, u"01/25/20 10:20:30", u"mm/dd/yy hh24:mi:ss"},
        {74, u"12-05-21 10:30", u"dd-mm-yy hh24:mi"},
        {75, u"01/25/2020 10:20:30 PM", u"mm/dd/yyyy hh:mi:ss AM"},
        {76, u"25/01/2020 10:20:30 PM", u"dd/mm/yyyy hh:mi:ss AM"},
        {77, u"01/25/20 10:20 PM", u"mm/dd/yy hh:mi AM"},
        {78, u"25/01/2020 10.20", u"dd/mm/yyyy hh24.mi"},
        {79, u"2020_01_05_10:20:30", u"yyyy_mm_dd_hh24:mi:ss"},
        {80, u"2020_01_05 10:20:30", u"yyyy_mm_dd hh24:mi:ss"},
        {81, u"2020_01_05 10_20_30", u"yyyy_mm_dd hh24_mi_ss"},
        {82, u"2020:01:05", u"yyyy:mm:dd"},
        {83, u"2020:01:05 10:20:30", u"yyyy:mm:dd hh24:mi:ss"},
        {84, u"2020:01:05 10:20:30+05:00", u"yyyy:mm:dd hh24:mi:ssTZR"},
        {85, u"2020-01-05 10:20:30 UTC", u"yyyy-mm-dd hh24:mi:ss UTC"},
        {86, u"0.75", u"Excel Time"},
        {87, u"40000", u"Excel Date"},
        {88, u"43831.5", u"Excel DateTime"},
};

// The reference semantics of the table: each pattern tried on its own, in
// order, against the normalised text (without the shortening of long blank
// runs, so that the reference also checks that the shortening changes no
// result).
QString DetectOneByOne(const TDateFormatDetector &detector, const QString &value)
{
    // Trimming removes blanks, tabs and line breaks at both ends, and upper case lets one pattern
    // cover jan and JAN alike. Double quotes are stripped before single ones.
    QString text = value.trimmed().toUpper();
    text = TextQuotes::StripEnclosing(text, QLatin1Char('"'));
    text = TextQuotes::StripEnclosing(text, QLatin1Char('\''));
    // Table order decides the answer. 05/06/2020 fits both row 3 and row 5, and the loop returns
    // row 3's name because it comes first.
    for (const TDateFormatEntry &entry : detector.Entries())
        if (PatternUtil::compiled(entry.Pattern).match(text).hasMatch())
            return entry.FormatName;
    // This is the same text DetectFormat gives when nothing matches, so the two answers can be
    // compared directly.
    return QStringLiteral("Cannot Detect");
}

} // namespace

TEST(DateFormatDetector, EveryRowRecognisesItsOwnExample)
{
    TDateFormatDetector detector;
    // The size check keeps the 1-based Row numbers below meaningful: a row added or removed would
    // shift every later index.
    ASSERT_EQ(detector.Entries().size(), 88);
    for (const TRowExample &example : RowExamples) {
        const QString value = QString::fromUtf16(example.Value);
        SCOPED_TRACE(value.toStdString());
        // Checks both that the row holds the expected name and that the whole detector, with every
        // earlier row in front, still ends at that row.
        EXPECT_EQ(detector.Entries().at(example.Row - 1).FormatName, QString::fromUtf16(example.Format));
        EXPECT_EQ(detector.DetectFormat(value), QString::fromUtf16(example.Format));
    }
}

TEST(DateFormatDetector, PatternsAreTheBlocksExpanded)
{
    TDateFormatDetector detector;
    // The character class [1|2] of the day block admits a "|".
    EXPECT_EQ(detector.Entries().at(4).Pattern,
              QStringLiteral(R"(^([1|2][0-9]|3[0-1]|0?[0-9])/(1[0-2]|0?[0-9])/(\d{4})$)"));
    // Index 4 is row 5, dd/mm/yyyy. Index 58 is row 59, whose pattern only anchors the prefix, so
    // any text starting with ISODATE after upper-casing matches.
    EXPECT_EQ(detector.Entries().at(58).Pattern, QStringLiteral("^ISODATE"));
    for (const TDateFormatEntry &entry : detector.Entries()) {
        // No {…_REG} block placeholder may be left unexpanded in any pattern.
        EXPECT_FALSE(entry.Pattern.contains(QLatin1Char('{')) && entry.Pattern.contains(QLatin1String("_REG}")))
            << entry.FormatName.toStdString();
        // Each expanded pattern must also compile on its own.
        EXPECT_TRUE(QRegularExpression(entry.Pattern).isValid()) << entry.FormatName.toStdString();
    }
}

TEST(DateFormatDetector, ValuesFromTheField)
{
    struct TCase
    {
        const char16_t *Value;
        const char16_t *Format;
    };
    // These cases cover lower-case letters, both quote styles, tabs and line breaks around the
    // value, month and AM words outside English matched by shape, and wide blank runs between date
    // and time.
    const TCase cases[] = {
        {u"05/06/2020", u"mm/dd/yyyy"},           // month first wins while both read
        {u"25/06/2020", u"dd/mm/yyyy"},
        {u"2020-1-5", u"yyyy-mm-dd"},
        {u"2020-01", u"yyyy-mm"},
        {u"20200105", u"yyyymmdd"},
        {u"200105", u"yymmdd"},
        {u"202012", u"yyyymm"},
        {u"40000", u"Excel Date"},
        {u"0.75", u"Excel Time"},
        {u"43831.5", u"Excel DateTime"},
        {u"2020-01-05t10:20:30.123z", u"yyyy-mm-ddThh24:mi:ss.fffZ"}, // letters in any case
        {u"'2020-01-05'", u"yyyy-mm-dd"},
        {u"\"2020-01-05\"", u"yyyy-mm-dd"},
        {u"  2020-01-05  ", u"yyyy-mm-dd"},
        {u"\t2020-01-05\r\n", u"yyyy-mm-dd"},
        {u"isodate(\"2020-01-05\")", u"ISODate"},
        {u"IsoDate(anything", u"ISODate"},
        {u"10-JAN-20", u"dd-mon-yy"},
        {u"Jan 10, 2020", u"mon dd, yyyy"},
        {u"10 März 2020", u"dd mon yyyy"},       // month words by shape, any language
        {u"10 мар. 2020", u"dd mon yyyy"},
        {u"2020/01/05 下午 10:20:30", u"yyyy/mm/dd AM hh:mi:ss"},
        {u"12-05-21 10:30", u"dd-mm-yy hh24:mi"},
        {u"2020-01-05   10:20:30", u"yyyy-mm-dd hh24:mi:ss"},
        {u"05  2020", u"dd mon yyyy"},           // an empty month word between two blanks
        {u"0.", u"Excel Time"},
        {u"2020|01|05", u"Cannot Detect"},
        {u"|5/06/2020", u"dd/mm/yyyy"},          // "[1|2]" admits the bar
    };
    TDateFormatDetector detector;
    for (const TCase &c : cases)
        EXPECT_EQ(detector.DetectFormat(QString::fromUtf16(c.Value)), QString::fromUtf16(c.Format))
            << QString::fromUtf16(c.Value).toStdString();
}

TEST(DateFormatDetector, NearMissesAreNotRecognised)
{
    // Each text misses by a detail. Examples are an empty or blank value, month 13, day 32, minute
    // 61, a four-digit fraction, a lone opening quote, a doubled separator, and non-ASCII
    // characters where digits belong.
    const char16_t *values[] = {
        u"", u"   ", u"N/A", u"null", u"999999", u"31-12-99 10:30", u"2020-13-05", u"2020-01-32",
        u"25:61:00", u"1234567", u"2020-01-05 10:20:30 +05:00", u"2020-01-05 10:20:30.1234", u"hello world",
        u"2020/01/05T10:20", u"05-06", u"'2020-01-05", u"2020--01-05", u"123456.", u"1.5.", u"\u0663\u0660/\u0660\u0661/2020",
    };
    TDateFormatDetector detector;
    // Each one must end at Cannot Detect rather than at some looser row further down the table.
    for (const char16_t *value : values)
        EXPECT_EQ(detector.DetectFormat(QString::fromUtf16(value)), QStringLiteral("Cannot Detect"))
            << QString::fromUtf16(value).toStdString();
}

// The single combined pattern must answer exactly what the table answers
// row by row, for every kind of text, including blank runs long enough for
// the shortening to apply.
TEST(DateFormatDetector, CombinedPatternAgreesWithRowByRowSearch)
{
    TDateFormatDetector detector;
    QStringList values;
    for (const TRowExample &example : RowExamples) {
        const QString value = QString::fromUtf16(example.Value);
        // Seven variants per example: as given, lower case, with a trailing X, padded with a blank
        // and a newline, without the last character, without the first, and with every blank
        // widened to four.
        values << value << value.toLower() << value + QLatin1Char('X') << QLatin1Char(' ') + value + QLatin1Char('\n')
               << value.left(value.size() - 1) << value.mid(1) << QString(value).replace(QLatin1Char(' '), QStringLiteral("    "));
    }
    // Runs of 200 blanks are long enough for the shortening to apply. The quoted texts put tabs,
    // blanks or line breaks just inside the quotes, where trimming and quote stripping meet.
    const QString blanks(200, QLatin1Char(' '));
    values << QStringLiteral("05") + blanks + QStringLiteral("2020") << QStringLiteral("JAN") + blanks + QStringLiteral("05, 2020")
           << QStringLiteral("2020-01-05") + blanks + QStringLiteral("PM") + blanks + QStringLiteral("10:20:30")
           << QStringLiteral("\"2020-01-05 10:20:30\t\t\t\"") << QStringLiteral("'10:20:30 \n\n\n'")
           << QStringLiteral("'10:20:30\n'") << QStringLiteral("\"2020-01-05\n\"");
    for (const QString &value : values)
        EXPECT_EQ(detector.DetectFormat(value), DetectOneByOne(detector, value)) << value.toStdString();
}

// The standard forms readers make of date columns are recognised by their
// digits' ranges, without the engine: the answer must be the table's for
// every digit pair around the ranges' edges and every fraction length.
TEST(DateFormatDetector, StandardFormsGiveTheTableAnswerAcrossTheDigitRanges)
{
    TDateFormatDetector detector;
    // Zero-padded to two digits, so 5 gives 05.
    const auto pair = [](int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); };
    QStringList values;
    for (const QString &year : {QStringLiteral("0000"), QStringLiteral("2020"), QStringLiteral("9999")}) {
        // Months step by one up to 20, then jump by 79 to 99 and stop. Days step by one up to 40,
        // then by 59 to 99. That makes 22 months times 42 days, 924 dates for each of the three
        // years.
        for (int month = 0; month <= 99; month += (month < 20 ? 1 : 79))
            for (int day = 0; day <= 99; day += (day < 40 ? 1 : 59))
                values << year + QLatin1Char('-') + pair(month) + QLatin1Char('-') + pair(day);
    }
    for (int part = 0; part < 3; ++part) {
        // Hour, minute and second in turn take 00 to 70 and then 99, while the other two keep 10,
        // 20 or 30. That is 72 texts per part.
        for (int number = 0; number <= 99; number += (number < 70 ? 1 : 29)) {
            QStringList time = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
            time[part] = pair(number);
            values << QStringLiteral("2020-12-31 ") + time.join(QLatin1Char(':'));
        }
    }
    // Fraction lengths 1 to 11 go past the longest fraction in the table, nine digits. Each length
    // comes with a valid time, with hour 24, and with month 13.
    for (int digits = 1; digits <= 11; ++digits) {
        values << QStringLiteral("2020-01-05 10:20:30.") + QString(digits, QLatin1Char('7'))
               << QStringLiteral("2020-01-05 24:59:59.") + QString(digits, QLatin1Char('0'))
               << QStringLiteral("2020-13-05 10:20:30.") + QString(digits, QLatin1Char('1'));
    }
    // Texts that leave the standard form by one detail: an empty or letter-bearing fraction,
    // missing seconds, a T, a doubled blank, a one-digit month, a letter in the year, slashes, or
    // non-ASCII characters in the year.
    values << QStringLiteral("2020-01-05 10:20:30.") << QStringLiteral("2020-01-05 10:20:30.12a")
           << QStringLiteral("2020-01-05 10:20") << QStringLiteral("2020-01-05T10:20:30") << QStringLiteral("2020-01-05  10:20:30")
           << QStringLiteral("2020-1-05") << QStringLiteral("202a-01-05") << QStringLiteral("2020/01/05")
           << QStringLiteral("\u0662020-01-05") << QString::fromUtf16(u"\u0662\u0660\u0662\u0660-01-05");
    for (const QString &value : values)
        EXPECT_EQ(detector.DetectFormat(value), DetectOneByOne(detector, value)) << value.toStdString();
}

// Texts of 100,000 characters built to make a backtracking engine work
// quadratically or worse: each must come back with the table's answer.
TEST(DateFormatDetector, HugeAndMalformedTextsGiveTheTableAnswer)
{
    const int huge = 100000;
    const QString blanks(huge, QLatin1Char(' '));
    struct TCase
    {
        QString Value;
        QString Format;
    };
    QString binary;
    for (int i = 0; i < huge; ++i)
        binary.append(QChar(char16_t(i * 7919 % 0xD7FF + 1)));
    // Blank runs of 100,000 between parts still give the short-form answer, as with 05 and 2020
    // read as dd mon yyyy. The slash run after 05/ fills the month word of row 1. A hundred
    // thousand sevens alone fit no row, but after 0. or 12345. they form an Excel fraction.
    const TCase cases[] = {
        {QStringLiteral("1") + blanks + QStringLiteral("X"), QStringLiteral("Cannot Detect")},
        {QStringLiteral("05") + blanks + QStringLiteral("2020"), QStringLiteral("dd mon yyyy")},
        {QStringLiteral("JAN") + blanks + QStringLiteral("05, 2020"), QStringLiteral("mon dd, yyyy")},
        {QStringLiteral("SUN,") + blanks + QStringLiteral("05") + blanks + QStringLiteral("2020") + blanks,
         QStringLiteral("dy, dd mon yyyy")},
        {QStringLiteral("2020/01/05") + blanks + QStringLiteral("10:20:3X"), QStringLiteral("Cannot Detect")},
        {QStringLiteral("0.") + QString(huge, QLatin1Char('7')), QStringLiteral("Excel Time")},
        {QStringLiteral("12345.") + QString(huge, QLatin1Char('7')), QStringLiteral("Excel DateTime")},
        {QString(huge, QLatin1Char('7')), QStringLiteral("Cannot Detect")},
        {QStringLiteral("ISODATE(") + QString(huge, QLatin1Char('A')), QStringLiteral("ISODate")},
        {QString(huge, QLatin1Char('A')) + QStringLiteral(" 05 2020"), QStringLiteral("Cannot Detect")},
        {QString(huge, QLatin1Char('/')), QStringLiteral("Cannot Detect")},
        {QStringLiteral("05/") + QString(huge, QLatin1Char('/')) + QStringLiteral("/2020:10:20:30 +1"),
         QStringLiteral("dd/mon/yyyy:hh24:mi:ss TZR")},
        {QStringLiteral("2020-01-05") + blanks, QStringLiteral("yyyy-mm-dd")},
        {binary, QStringLiteral("Cannot Detect")},
    };
    TDateFormatDetector detector;
    for (const TCase &c : cases)
        EXPECT_EQ(detector.DetectFormat(c.Value), c.Format) << c.Value.left(40).toStdString();
}
