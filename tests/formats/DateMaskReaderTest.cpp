/*
 * Checks the reader that takes a value and a format mask and gives back ISO text, and the SQLite
 * and Postgres parsers that hand values over in that form. A table of cases fixes what is read and
 * what is refused. A sweep over the detector's formats confirms that each readable one yields a
 * moment Qt accepts, and a grid of boundary values compares SQLite's path without a chosen format
 * against reading by the detected format. The kind parsers throw AppException where reading fails
 * and return empty for an empty value; Postgres wraps the parameter in a cast chosen by format and
 * target type.
 */
#include "formats/DateMaskReader.h"

#include "support/QStringPrinter.h"
#include "app/AppException.h"
#include "formats/DateFormatDetector.h"
#include "formats/DateFormatNames.h"
#include "formats/IsoDateText.h"
#include "formats/postgres/PostgresDateFormatParser.h"
#include "formats/sqlite/SqliteDateFormatParser.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// One row of the table: the value, the mask to read it by, and the ISO text expected.
struct TReadCase
{
    const char *Value;
    const char *Mask;
    const char *Iso; // nullptr: the text must be refused
};

// Single-digit fields are accepted, and two-digit years land in different centuries: 24 gives
// 2024, 87 gives 1987. yyyymm gets day 01, 12 AM becomes hour 00, and a run of spaces between date
// and time collapses to one. A zone suffix is dropped with no shift of the clock time, while a
// clock hour above 12 followed by PM is refused.
const TReadCase kReadCases[] = {
    {"2024-03-05", "yyyy-mm-dd", "2024-03-05"},
    {"2024-3-5", "yyyy-mm-dd", "2024-03-05"},
    {"03/15/2024", "mm/dd/yyyy", "2024-03-15"},
    {"15/03/2024", "dd/mm/yyyy", "2024-03-15"},
    {"15.03.2024", "dd.mm.yyyy", "2024-03-15"},
    {"15-Mar-24", "dd-mon-yy", "2024-03-15"},
    {"15-mar-87", "dd-mon-yy", "1987-03-15"},
    {"March 5, 2024", "mon dd, yyyy", "2024-03-05"},
    {"20240305", "yyyymmdd", "2024-03-05"},
    {"202403", "yyyymm", "2024-03-01"},
    {"Mar 5 2024 1:07PM", "mon dd yyyy hh:miAM", "2024-03-05 13:07:00"},
    {"Mar 5 2024 12:07AM", "mon dd yyyy hh:miAM", "2024-03-05 00:07:00"},
    {"12:30:15 PM", "hh24:mi:ss AM", "12:30:15"},
    {"23:59:59", "hh24:mi:ss", "23:59:59"},
    {"2024-03-05 14:22:01", "yyyy-mm-dd hh24:mi:ss", "2024-03-05 14:22:01"},
    {"2024-03-05   14:22:01", "yyyy-mm-dd hh24:mi:ss", "2024-03-05 14:22:01"},
    {"2024-03-05 14:22:01.123456", "yyyy-mm-dd hh24:mi:ss.ffffff", "2024-03-05 14:22:01.123456"},
    {"2024-03-05-14.22.01.000100", "yyyy-mm-dd-hh24.mi.ss.ffffff", "2024-03-05 14:22:01.000100"},
    {"2024-03-05T14:22:01.123", "yyyy-mm-ddThh24:mi:ss.fff", "2024-03-05 14:22:01.123"},
    {"2024-03-05T14:22:01.123Z", "yyyy-mm-ddThh24:mi:ss.fffTZR", "2024-03-05 14:22:01.123"},
    {"2024-03-05T14:22:01.123+02:00", "yyyy-mm-ddThh24:mi:ss.fffTZR", "2024-03-05 14:22:01.123"},
    {"Tue, 05 Mar 2024 10:00:00 GMT", "dy, dd mon yyyy hh24:mi:ss TZR", "2024-03-05 10:00:00"},
    {"2024-02-29", "yyyy-mm-dd", "2024-02-29"},
    // Refused: no such day, month or time; text left over; wrong separator.
    {"2023-02-29", "yyyy-mm-dd", nullptr},
    {"2024-02-30", "yyyy-mm-dd", nullptr},
    {"13/45/2024", "mm/dd/yyyy", nullptr},
    {"2024-13-01", "yyyy-mm-dd", nullptr},
    {"25:00:00", "hh24:mi:ss", nullptr},
    {"12:60:00", "hh24:mi:ss", nullptr},
    {"13:10:00 PM", "hh24:mi:ss AM", nullptr},
    {"2024-03-05x", "yyyy-mm-dd", nullptr},
    {"2024/03/05", "yyyy-mm-dd", nullptr},
    {"not a date", "yyyy-mm-dd", nullptr},
    {"15-Foo-24", "dd-mon-yy", nullptr},
    {"", "yyyy-mm-dd", nullptr},
};

class DateMaskReaderCase : public ::testing::TestWithParam<TReadCase>
{
};

} // namespace

TEST_P(DateMaskReaderCase, ReadsOrRefuses)
{
    const TReadCase &c = GetParam();
    const DateMaskReader::TResult result = DateMaskReader::Read(QString::fromUtf8(c.Value), QString::fromUtf8(c.Mask));
    if (c.Iso) {
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
        EXPECT_EQ(result.Iso, QString::fromUtf8(c.Iso));
    } else {
        EXPECT_FALSE(result.Ok) << "read as " << result.Iso.toStdString();
        // Every refusal carries a message that names the mask the value was read by.
        EXPECT_TRUE(result.Error.contains(QString::fromUtf8(c.Mask))) << result.Error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DateMaskReaderCase, ::testing::ValuesIn(kReadCases));

// Whatever the detector names a format for, the reader reads by that format
// into a moment the ISO text names again.
TEST(DateMaskReader, ReadsEveryTextTheDetectorRecognises)
{
    const QStringList samples = {
        "05/Mar/2024:10:20:30 +0100", "Mar 5 2024 10:20AM", "03/15/2024", "2024.03.05", "15.03.2024",
        "15-03-2024", "5 March 2024", "Mar 5, 2024", "10:20:30", "Mar 5 2024 10:20:30:123PM", "2024/03/05",
        "20240305", "20240305102030", "5 Mar 2024 10:20:30:123", "10:20:30:123", "2024-03-05 10:20:30",
        "2024-03-05 10:20", "20240305 10:20:30", "2024-03-05 10:20:30.1", "2024-03-05 10:20:30.12",
        "2024-03-05 10:20:30.123", "2024-03-05T10:20:30.123", "2024 03 05 10:20:30", "03/15/24", "24.03.05",
        "15-Mar-24", "202403", "2024-03", "03/15/24 10:20:30 PM", "2024-03-05", "15/03/2024 10:20:30",
        "03.15.2024 10.20.30", "2024/03/05 10:20", "2024-03-05-10.20.30.123456", "2024-03-05 10:20:30.123456",
        "2024-03-05 10:20:30.1234567", "2024-03-05 10:20:30.123456789", "Tue, 5 Mar 2024",
        "Tue, 5 Mar 2024 10:20:30 +0100", "2024-03-05T10:20:30", "2024-03-05T10:20:30Z",
        "2024-03-05T10:20:30.123Z", "2024-03-05 10:20:30+01:00",
    };
    TDateFormatDetector detector;
    int read = 0;
    for (const QString &sample : samples) {
        const QString format = detector.DetectFormat(sample);
        // Formats the reader cannot read, and the ISODate wrapper, are left out of this check.
        if (!IsoDateText::IsReadableFormat(format) || format == DateFormatNames::IsoDate())
            continue;
        const DateMaskReader::TResult result = DateMaskReader::Read(sample, format);
        ASSERT_TRUE(result.Ok) << sample.toStdString() << " as " << format.toStdString() << ": "
                               << result.Error.toStdString();
        // The ISO text names a real moment: Qt reads it back.
        const bool hasDate = result.Iso.contains('-');
        const bool hasTime = result.Iso.contains(':');
        // The ISO text is checked by its shape. With both '-' and ':' it is a date and time,
        // compared on its first 19 characters so the fraction is cut off. With only '-' it is a
        // date; otherwise it is a time, compared on its first 8 characters.
        const bool valid = hasDate && hasTime
            ? QDateTime::fromString(result.Iso.left(19), "yyyy-MM-dd HH:mm:ss").isValid()
            : hasDate ? QDate::fromString(result.Iso, "yyyy-MM-dd").isValid()
                      : QTime::fromString(result.Iso.left(8), "HH:mm:ss").isValid();
        EXPECT_TRUE(valid) << sample.toStdString() << " -> " << result.Iso.toStdString();
        ++read;
    }
    // Up to eight samples may be skipped; skipping more would leave too few readings for the sweep
    // to cover much.
    EXPECT_GE(read, samples.size() - 8) << "the detector recognised too few samples for the check to mean much";
}

TEST(KindDateFormatParsers, SqliteAndPostgresHandOverIsoTextsAndRefuseWhatDoesNotFit)
{
    TSqliteDateFormatParser sqlite;
    TPostgresDateFormatParser postgres;
    for (TDateFormatParser *parser : {static_cast<TDateFormatParser *>(&sqlite), static_cast<TDateFormatParser *>(&postgres)}) {
        // Both parsers give the reader's ISO text, whether the format is named or "detect per
        // record".
        EXPECT_EQ(parser->ParseValue("03/15/2024", "mm/dd/yyyy"), "2024-03-15");
        EXPECT_EQ(parser->ParseValue("15.03.2024 08:05:00", "dd.mm.yyyy hh24:mi:ss"), "2024-03-15 08:05:00");
        EXPECT_EQ(parser->ParseValue("2024-03-05 10:20:30", DateFormatNames::DetectPerRecord()), "2024-03-05 10:20:30");
        EXPECT_EQ(parser->ParseValue("03/15/2024", DateFormatNames::DetectPerRecord()), "2024-03-15");
        // No chosen format: the value's own format is read, and a text of no
        // format is refused rather than stored unread.
        EXPECT_EQ(parser->ParseValue("03/15/2024", QString()), "2024-03-15");
        // A text already in ISO form is handed back as it is, keeping its one-digit fraction.
        EXPECT_EQ(parser->ParseValue("2020-01-02 03:04:05.0", QString()), "2020-01-02 03:04:05.0");
        // 31 April does not exist, so even a recognised layout is refused, and the refusal is an
        // AppException, not an empty string.
        EXPECT_THROW(parser->ParseValue("31.04.2023", QString()), AppException);
        EXPECT_THROW(parser->ParseValue("whatever", QString()), AppException);
        // An empty value comes back empty without being read, even with a format given.
        EXPECT_EQ(parser->ParseValue("", "mm/dd/yyyy"), "");
        EXPECT_THROW(parser->ParseValue("02/30/2024", "mm/dd/yyyy"), AppException);
        EXPECT_THROW(parser->ParseValue("soon", "mm/dd/yyyy"), AppException);
        EXPECT_THROW(parser->ParseValue("soon", DateFormatNames::DetectPerRecord()), AppException);
    }
}

// Without a chosen format SQLite takes a text in the readers' standard form
// of a real date as it is: the answer, or the refusal, must be the one of
// reading the text by the format the detector finds for it.
TEST(KindDateFormatParsers, SqliteTakesStandardTextsAsReadingThemByTheirFormatWould)
{
    TSqliteDateFormatParser sqlite;
    TDateFormatDetector detector;
    // Pads to two digits, e.g. pair(5) gives "05".
    const auto pair = [](int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); };
    QStringList values;
    // Six years, months 0 to 13 and seven days, including 0 and 32, give 588 dates; 0000, 9999 and
    // the non-leap 2023 cover the edges.
    for (const QString &year : {QStringLiteral("0000"), QStringLiteral("1900"), QStringLiteral("2000"), QStringLiteral("2023"),
                                QStringLiteral("2024"), QStringLiteral("9999")})
        for (int month = 0; month <= 13; ++month)
            for (int day : {0, 1, 28, 29, 30, 31, 32})
                values << year + QLatin1Char('-') + pair(month) + QLatin1Char('-') + pair(day);
    // Times on 29 February of a leap and a non-leap year add 240 values: hours 24 and 25, second
    // 60, and fractions of one to ten digits.
    for (int hour : {0, 9, 23, 24, 25})
        for (int second : {0, 59, 60})
            for (const QString &fraction : {QString(), QStringLiteral(".5"), QStringLiteral(".12"), QStringLiteral(".120"),
                                            QStringLiteral(".1234"), QStringLiteral(".123456"), QStringLiteral(".123456789"),
                                            QStringLiteral(".1234567890")})
                values << QStringLiteral("2024-02-29 ") + pair(hour) + QStringLiteral(":07:") + pair(second) + fraction
                       << QStringLiteral("2023-02-29 ") + pair(hour) + QStringLiteral(":07:") + pair(second) + fraction;
    for (const QString &value : values) {
        QString expected;
        // The reference reads by the format the detector finds; a refusal on either side maps to
        // the same marker, so refusals must agree too.
        try {
            expected = IsoDateText::FromChosenFormat(value, detector.DetectFormat(value));
        } catch (const AppException &) {
            expected = QStringLiteral("<refused>");
        }
        QString actual;
        try {
            actual = sqlite.ParseValue(value, QString());
        } catch (const AppException &) {
            actual = QStringLiteral("<refused>");
        }
        EXPECT_EQ(actual, expected) << value.toStdString();
    }
}

TEST(KindDateFormatParsers, PostgresCastsTheIsoTextToTheColumnsKindOfType)
{
    TPostgresDateFormatParser parser;
    // mm/dd/yyyy and the ISODate format with these targets cast to timestamp, a time-only format
    // with DateTime casts to time, and TimeStampOffset gives timestamptz. An empty format gives no
    // expression, and "Auto Detect" comes back as it stands.
    struct
    {
        const char *Format;
        TDateTargetType Target;
        const char *Expression;
    } cases[] = {
        {"mm/dd/yyyy", TDateTargetType::DateTime, "cast(ParamName as timestamp)"},
        {"yyyy-mm-dd hh24:mi:ss", TDateTargetType::TimeStamp, "cast(ParamName as timestamp)"},
        {"yyyy-mm-dd hh24:mi:ss.ffffffTZR", TDateTargetType::TimeStampOffset, "cast(ParamName as timestamptz)"},
        {"hh24:mi:ss", TDateTargetType::DateTime, "cast(ParamName as time)"},
        {"ISODate", TDateTargetType::TimeStamp, "cast(ParamName as timestamp)"},
        {"", TDateTargetType::DateTime, ""},
        {"Auto Detect", TDateTargetType::DateTime, "Auto Detect"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parser.BuildDateExpression(c.Format, c.Target), QString::fromUtf8(c.Expression)) << c.Format;
}
