/*
 * Checks the DB2 and Oracle date format parsers through the TDateFormatParser interface. It covers
 * how each rewrites a mask into its dialect, builds the SQL expression for a target type, and
 * rewrites one value for a chosen format. Table-driven tests get a parser per case from MakeParser
 * and print the kind and input on failure. Other tests cover spreadsheet day counts, local month
 * names and AM/PM words with their caches, and the Oracle "sysdate" word checked against the
 * clock. Very large or malformed values must still give a non-empty result.
 */
#include "formats/db2/DB2DateFormatParser.h"
#include "formats/oracle/OracleDateFormatParser.h"

#include "support/QStringPrinter.h"
#include "ScopedDefaultLocale.h"
#include "app/AppException.h"
#include "formats/DateFormatDetector.h"

#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Only the two kinds tested here; MakeParser gives the Oracle parser for any value that is not
// DB2.
enum class TKind { DB2, Oracle };

// A new parser on each call, so a table case never sees a parser that an earlier case has used.
std::unique_ptr<TDateFormatParser> MakeParser(TKind kind)
{
    if (kind == TKind::DB2)
        return std::make_unique<TDB2DateFormatParser>();
    return std::make_unique<TOracleDateFormatParser>();
}

// Used in failure messages, since TKind has no stream operator of its own.
const char *KindName(TKind kind)
{
    return kind == TKind::DB2 ? "DB2" : "Oracle";
}

// Format is the mask as a user writes it; Translated is the dialect mask expected back from
// TranslateFormat.
struct TTranslation
{
    TKind Kind;
    const char16_t *Format;
    const char16_t *Translated;
};

// Expression is either a bare mask, when the value needs no conversion, or a TO_DATE or
// TO_TIMESTAMP wrapper around ParamName, as the cases below show.
struct TExpression
{
    TKind Kind;
    const char16_t *Format;
    TDateTargetType Target;
    const char16_t *Expression;
};

// Chosen is the format picked for the column, or "detect per record" to let each value decide;
// Parsed is the value text that ParseValue must return.
struct TParse
{
    TKind Kind;
    const char16_t *Value;
    const char16_t *Chosen;
    const char16_t *Parsed;
};

} // namespace

TEST(KindDateFormatParser, TranslateFormat)
{
    // Oracle quotes mask letters that are no codes, such as T, Z and the T in GMT and UTC, and
    // turns TZR into TZH:TZM; DB2 keeps them bare and leaves TZR. A run of f becomes FF with its
    // count, and DB2 splits thirteen into FF12 then FF1. The Excel, detect and empty names are
    // only upper-cased.
    const TTranslation cases[] = {
        {TKind::Oracle, u"yyyy-mm-ddThh24:mi:ss.fffZ", uR"(YYYY-MM-DD"T"HH24:MI:SS.FF3"Z")"},
        {TKind::Oracle, u"dy, dd mon yyyy hh24:mi:ss TZR", u"DY, DD MON YYYY HH24:MI:SS TZH:TZM"},
        {TKind::Oracle, u"dy mon dd yyyy hh24:mi:ss GMTTZR", uR"(DY MON DD YYYY HH24:MI:SS GM"T"TZH:TZM)"},
        {TKind::Oracle, u"yyyy-mm-dd hh24:mi:ss UTC", uR"(YYYY-MM-DD HH24:MI:SS U"T"C)"},
        {TKind::Oracle, u"yyyy-mm-dd hh24:mi:ss.fffffff TZR", u"YYYY-MM-DD HH24:MI:SS.FF7 TZH:TZM"},
        {TKind::Oracle, u"Excel DateTime", u"EXCEL DATETIME"},
        {TKind::Oracle, u"Excel Time", u"EXCEL TIME"},
        {TKind::Oracle, u"CANNOT DETECT", u"CANNOT DETECT"},
        {TKind::Oracle, u"Cannot Detect", u"CANNOT DETECT"},
        {TKind::Oracle, u"Auto Detect", u"AUTO DETECT"},
        {TKind::Oracle, u"", u""},
        {TKind::DB2, u"yyyy-mm-dd hh24:mi:ss.ffffff", u"YYYY-MM-DD HH24:MI:SS.FF6"},
        {TKind::DB2, u"yyyy-mm-ddThh24:mi:ss.fffZ", u"YYYY-MM-DDTHH24:MI:SS.FF3Z"},
        {TKind::DB2, u"ss.fffffffffffff", u"SS.FF12FF1"},
        {TKind::DB2, u"f.ff.fffffffff", u"FF1.FF2.FF9"},
        {TKind::DB2, u"dd/mon/yyyy:hh24:mi:ss TZR", u"DD/MON/YYYY:HH24:MI:SS TZR"},
    };
    for (const TTranslation &c : cases)
        EXPECT_EQ(MakeParser(c.Kind)->TranslateFormat(QString::fromUtf16(c.Format)), QString::fromUtf16(c.Translated))
            << KindName(c.Kind) << " " << QString::fromUtf16(c.Format).toStdString();
}

// Masks are translated again when expressions are built from them, so a
// translated mask must come back unchanged. The spreadsheet and ISODate
// names are never translated twice: expressions replace them first.
TEST(KindDateFormatParser, TranslationOfATranslationChangesNothing)
{
    for (TKind kind : {TKind::DB2, TKind::Oracle}) {
        const auto parser = MakeParser(kind);
        // Every mask the detector offers is tried, so a new catalogue entry becomes a new case
        // here without editing the test.
        for (const TDateFormatEntry &entry : TDateFormatDetector().Entries()) {
            if (entry.FormatName.startsWith(QLatin1String("Excel")) || entry.FormatName == QLatin1String("ISODate"))
                continue;
            const QString once = parser->TranslateFormat(entry.FormatName);
            EXPECT_EQ(parser->TranslateFormat(once), once) << KindName(kind);
        }
    }
}

TEST(KindDateFormatParser, BuildDateExpression)
{
    using T = TDateTargetType;
    // The Oracle spelling of a zoned mask, used both as input and as an expected result.
    const char16_t *zoned = u"DY, DD MON YYYY HH24:MI:SS TZH:TZM";
    // When the target is DateTime, Oracle wraps a mask with fractions in TO_TIMESTAMP and converts
    // back to a plain date. A zoned mask is wrapped in TO_TIMESTAMP_TZ unless the target keeps the
    // offset, and a mask that already fits the target comes back bare. Spreadsheet and ISODate
    // names map to plain masks. DB2 drops the zone and the T separator instead of converting.
    const TExpression cases[] = {
        {TKind::Oracle, u"YYYY-MM-DD HH24:MI:SS.FF3", T::DateTime,
         u"TO_DATE(to_char(TO_TIMESTAMP(ParamName,'YYYY-MM-DD HH24:MI:SS.FF3'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')"},
        {TKind::Oracle, u"YYYY-MM-DD HH24:MI:SS.FF3", T::TimeStampOffset,
         u"TO_DATE(to_char(TO_TIMESTAMP(ParamName,'YYYY-MM-DD HH24:MI:SS.FF3'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')"},
        {TKind::Oracle, u"YYYY-MM-DD HH24:MI:SS.FF3", T::TimeStamp, u"YYYY-MM-DD HH24:MI:SS.FF3"},
        {TKind::Oracle, u"YYYY-MM-DD HH24:MI:SS", T::DateTime, u"YYYY-MM-DD HH24:MI:SS"},
        {TKind::Oracle, u"yyyy-mm-dd", T::DateTime, u"YYYY-MM-DD"},
        {TKind::Oracle, u"Auto Detect", T::DateTime, u"AUTO DETECT"},
        {TKind::Oracle, u"Auto Detect", T::TimeStamp, u"AUTO DETECT"},
        {TKind::Oracle, u"", T::DateTime, u""},
        {TKind::Oracle, u"EXCEL DATETIME", T::DateTime, u"YYYY-MM-DD HH24:MI:SS"},
        {TKind::Oracle, u"EXCEL DATE", T::DateTime, u"YYYY-MM-DD"},
        {TKind::Oracle, u"EXCEL TIME", T::DateTime, u"HH24:MI:SS"},
        {TKind::Oracle, u"Excel Date", T::DateTime, u"YYYY-MM-DD"},
        {TKind::Oracle, zoned, T::TimeStampOffset, zoned},
        {TKind::Oracle, zoned, T::TimeStamp,
         u"TO_TIMESTAMP(to_char(TO_TIMESTAMP_TZ(ParamName,'DY, DD MON YYYY HH24:MI:SS TZH:TZM'),'YYYY-MM-DD HH24:MI:SS.FF6'),'YYYY-MM-DD HH24:MI:SS.FF6')"},
        {TKind::Oracle, zoned, T::DateTime,
         u"TO_DATE(to_char(TO_TIMESTAMP_TZ(ParamName,'DY, DD MON YYYY HH24:MI:SS TZH:TZM'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')"},
        {TKind::Oracle, u"dy, dd mon yyyy hh24:mi:ss TZR", T::TimeStampOffset, zoned},
        {TKind::Oracle, u"ISODate", T::TimeStampOffset, uR"(YYYY-MM-DD"T"HH24:MI:SS.FF3TZH:TZM)"},
        {TKind::Oracle, u"ISODATE", T::TimeStamp,
         uR"x(TO_TIMESTAMP(to_char(TO_TIMESTAMP_TZ(ParamName,'YYYY-MM-DD"T"HH24:MI:SS.FF3TZH:TZM'),'YYYY-MM-DD HH24:MI:SS.FF6'),'YYYY-MM-DD HH24:MI:SS.FF6'))x"},
        {TKind::Oracle, uR"(YYYY-MM-DD"T"HH24:MI:SS"Z")", T::DateTime, uR"(YYYY-MM-DD"T"HH24:MI:SS"Z")"},
        // A quote in a hand-written format stays inside the SQL literal.
        {TKind::Oracle, u"YYYY-MM-DD HH24:MI:SS.FF3')--", T::DateTime,
         u"TO_DATE(to_char(TO_TIMESTAMP(ParamName,'YYYY-MM-DD HH24:MI:SS.FF3'')--'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')"},
        {TKind::DB2, u"YYYY-MM-DDTHH24:MI:SSZ", T::DateTime, u"YYYY-MM-DD HH24:MI:SS"},
        {TKind::DB2, u"YYYY-MM-DDTHH24:MI:SSZ", T::TimeStamp, u"YYYY-MM-DD HH24:MI:SS"},
        {TKind::DB2, u"ISODate", T::TimeStamp, u"YYYY-MM-DD HH24:MI:SS.FF3"},
        {TKind::DB2, u"Excel DateTime", T::DateTime, u"YYYY-MM-DD HH24:MI:SS"},
        {TKind::DB2, u"EXCEL TIME", T::DateTime, u"HH24:MI:SS"},
        {TKind::DB2, u"yyyy-mm-dd hh24:mi:ssTZR", T::TimeStamp, u"YYYY-MM-DD HH24:MI:SS"},
        {TKind::DB2, u"dy, dd mon yyyy hh24:mi:ss TZR", T::DateTime, u"DY, DD MON YYYY HH24:MI:SS"},
        {TKind::DB2, u"yyyy-mm-dd hh24:mi:ss.ffffff", T::TimeStamp, u"YYYY-MM-DD HH24:MI:SS.FF6"},
    };
    // The target is printed through int(), since the enum class cannot be streamed.
    for (const TExpression &c : cases)
        EXPECT_EQ(MakeParser(c.Kind)->BuildDateExpression(QString::fromUtf16(c.Format), c.Target), QString::fromUtf16(c.Expression))
            << KindName(c.Kind) << " " << QString::fromUtf16(c.Format).toStdString() << " " << int(c.Target);
}

TEST(KindDateFormatParser, ParseValue)
{
    // Spreadsheet names turn a day count into date text, and EXCEL DATE still keeps the time of
    // 45000.5. Oracle cuts a seventh fraction digit (.1234567 becomes .123456) and keeps the zone.
    // DB2 drops the T separator and an offset written right after the time, such as +05:00 or -01.
    // It unwraps ISODate("…") and lower-cases an English month name.
    const TParse cases[] = {
        {TKind::Oracle, u"45000", u"EXCEL DATE", u"2023-03-15"},
        {TKind::Oracle, u"45000.5", u"EXCEL DATETIME", u"2023-03-15 12:00:00"},
        {TKind::Oracle, u"45000.5", u"EXCEL DATE", u"2023-03-15 12:00:00"},
        {TKind::Oracle, u"0.25", u"EXCEL TIME", u"06:00:00"},
        {TKind::Oracle, u"45000", u"detect per record", u"2023-03-15"},
        {TKind::Oracle, u"2020-01-05 10:20:30.1234567", u"YYYY-MM-DD HH24:MI:SS.FF7", u"2020-01-05 10:20:30.123456"},
        {TKind::Oracle, u"2020-01-05 10:20:30.1234567 +05:00", u"YYYY-MM-DD HH24:MI:SS.FF7 TZH:TZM",
         u"2020-01-05 10:20:30.123456 +05:00"},
        {TKind::Oracle, u"2020-01-05 10:20:30.1234567+05:00", u"YYYY-MM-DD HH24:MI:SS.FF7 TZH:TZM",
         u"2020-01-05 10:20:30.123456+05:00"},
        {TKind::Oracle, u"2020-01-05 10:20:30.12 +05:00", u"YYYY-MM-DD HH24:MI:SS.FF7 TZH:TZM", u"2020-01-05 10:20:30.12 +05:00"},
        // Without seven fraction digits nothing is cut: the seconds stay.
        {TKind::Oracle, u"2020-01-05 10:20:30", u"YYYY-MM-DD HH24:MI:SS.FF7", u"2020-01-05 10:20:30"},
        {TKind::Oracle, u"ISODate(\"2020-01-05T10:20:30.123Z\")", u"ISODate", u"2020-01-05T10:20:30.123Z"},
        {TKind::Oracle, u"2020-01-05T10:20:30Z", u"detect per record", u"2020-01-05T10:20:30Z"},
        {TKind::Oracle, u"10-OCT-20", u"DD-MON-YY", u"10-OCT-20"},
        {TKind::DB2, u"2020-01-05T10:20:30Z", u"detect per record", u"2020-01-05 10:20:30"},
        {TKind::DB2, u"2020-01-05 10:20:30+05:00", u"detect per record", u"2020-01-05 10:20:30"},
        {TKind::DB2, u"2020-01-05 10:20:30 +05:00", u"detect per record", u"2020-01-05 10:20:30 +05:00"},
        // The zone is taken from the end, not from the month.
        {TKind::DB2, u"2020-01-05 10:20:30-01", u"detect per record", u"2020-01-05 10:20:30"},
        {TKind::DB2, u"2020-05-05 10:20:30-05", u"detect per record", u"2020-05-05 10:20:30"},
        {TKind::DB2, u"2020-01-05T10:20:30.123+05:00", u"detect per record", u"2020-01-05 10:20:30.123"},
        {TKind::DB2, u"Sun, 05 Jan 2020 10:20:30 +0100", u"detect per record", u"Sun, 05 jan 2020 10:20:30 "},
        {TKind::DB2, u"ISODate(\"2020-01-05T10:20:30.123Z\")", u"detect per record", u"2020-01-05 10:20:30.123"},
        {TKind::DB2, u"isodate(\"2020-01-05T10:20:30Z\")", u"detect per record", u"2020-01-05 10:20:30"},
        // Without its markers an ISODate value is left for the database to
        // reject, never turned into an empty (null) date.
        {TKind::Oracle, u"ISODate(2020-01-05)", u"ISODATE", u"ISODate(2020-01-05)"},
        {TKind::Oracle, u"ISODate(\"2020-01-05", u"ISODATE", u"ISODate(\"2020-01-05"},
        {TKind::DB2, u"2020-01-05 10:20:30 GMT", u"DY MON DD YYYY HH24:MI:SS GMTTZR", u"2020-01-05 10:20:30 "},
        // Only a "T" between digits is the date-time separator.
        {TKind::DB2, u"10 OCT 2020", u"DD MON YYYY", u"10 OCT 2020"},
        {TKind::DB2, u"TUE 10 2020", u"detect per record", u"TUE 10 2020"},
        {TKind::DB2, u"2020-01-05T10:20:30", u"YYYY-MM-DDTHH24:MI:SS", u"2020-01-05 10:20:30"},
        {TKind::DB2, u"45000", u"EXCEL DATE", u"2023-03-15"},
    };
    for (const TParse &c : cases)
        EXPECT_EQ(MakeParser(c.Kind)->ParseValue(QString::fromUtf16(c.Value), QString::fromUtf16(c.Chosen)),
                  QString::fromUtf16(c.Parsed))
            << KindName(c.Kind) << " " << QString::fromUtf16(c.Value).toStdString();
}

TEST(KindDateFormatParser, SpreadsheetNumbersThatAreNoDatesFailTheValue)
{
    struct TCase
    {
        const char16_t *Value;
        const char16_t *Chosen;
        const char16_t *Message;
    };
    // '1e400' does not fit a double, so it is refused as no floating point value. '99999999' reads
    // as a number but lies past the last date, so it gets the other message.
    const TCase cases[] = {
        {u"abc", u"EXCEL TIME", u"'abc' is not a valid floating point value"},
        {u"N/A", u"EXCEL DATE", u"'N/A' is not a valid floating point value"},
        {u"99999999", u"EXCEL DATE", u"'99999999' is not a valid date and time"},
        {u"-700000", u"EXCEL DATE", u"'-700000' is not a valid date and time"},
        {u"1e400", u"EXCEL DATE", u"'1e400' is not a valid floating point value"},
    };
    TOracleDateFormatParser parser;
    for (const TCase &c : cases) {
        try {
            parser.ParseValue(QString::fromUtf16(c.Value), QString::fromUtf16(c.Chosen));
            ADD_FAILURE() << "no exception for " << QString::fromUtf16(c.Value).toStdString();
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf16(c.Message));
        }
    }
}

TEST(KindDateFormatParser, SpreadsheetNumbersUnderACommaLocale)
{
    // Under a German default locale the parser reads "45000,5" with a comma mark. As with the
    // converter, the comma does not ask for the time, and a point does.
    ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    TOracleDateFormatParser parser;
    EXPECT_EQ(parser.ParseValue(QStringLiteral("45000,5"), QStringLiteral("EXCEL DATE")), QStringLiteral("2023-03-15"));
    EXPECT_EQ(parser.ParseValue(QStringLiteral("45000.5"), QStringLiteral("EXCEL DATETIME")), QStringLiteral("2023-03-15 12:00:00"));
}

TEST(KindDateFormatParser, LocalMonthNamesAndDesignators)
{
    {
        ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
        TOracleDateFormatParser parser;
        // The German month name becomes the lower-case English abbreviation. The matching mask is
        // then cached, and the cache is queried with the mask in lower case.
        EXPECT_EQ(parser.ParseValue(QStringLiteral("10 März 2020"), QStringLiteral("DD MON YYYY")), QStringLiteral("10 mar 2020"));
        EXPECT_TRUE(parser.IsMonthFormatCached(QStringLiteral("dd mon yyyy")));
        EXPECT_EQ(parser.ParseValue(QStringLiteral("10 Okt 2020"), QStringLiteral("detect per record")), QStringLiteral("10 oct 2020"));
        // With a numeric-month format chosen, the month name is left exactly as written.
        EXPECT_EQ(parser.ParseValue(QStringLiteral("10 Mai 2020"), QStringLiteral("DD-MM-YYYY")), QStringLiteral("10 Mai 2020"));
        // After ClearCaches the month mask is no longer cached.
        parser.ClearCaches();
        EXPECT_FALSE(parser.IsMonthFormatCached(QStringLiteral("dd mon yyyy")));
    }
    {
        ScopedDefaultLocale chinese(QLocale(QLocale::Chinese, QLocale::China));
        TDB2DateFormatParser parser;
        // The Chinese afternoon word is rewritten as PM, and the detected AM/PM mask is cached.
        EXPECT_EQ(parser.ParseValue(QStringLiteral("2020/01/05 下午 10:20:30"), QStringLiteral("detect per record")),
                  QStringLiteral("2020/01/05 PM 10:20:30"));
        EXPECT_TRUE(parser.IsAmPmFormatCached(QStringLiteral("yyyy/mm/dd AM hh:mi:ss")));
        EXPECT_EQ(parser.ParseValue(QStringLiteral("05 11月 2020"), QStringLiteral("DD MON YYYY")), QStringLiteral("05 nov 2020"));
        // Running DetectColumnFormat over a one-row column drops the cached AM/PM mask, as the
        // next check shows.
        parser.DetectColumnFormat({{"2020-01-05"}}, 0);
        EXPECT_FALSE(parser.IsAmPmFormatCached(QStringLiteral("yyyy/mm/dd AM hh:mi:ss")));
    }
}

namespace {

// "sysdate" becomes the current local time in the chosen mask; read back,
// it lies between the moments before and after the call (to the precision
// of the mask).
void ExpectSysdate(const QString &chosen, const QString &shape, const QString &readBackMask)
{
    TOracleDateFormatParser parser;
    QDateTime before = QDateTime::currentDateTime();
    const bool hasSeconds = readBackMask.endsWith(QLatin1String("ss"));
    // before is cut to whole seconds, or to whole minutes when the mask has no seconds, because
    // the value read back has no finer part. Without the cut, before could exceed read within the
    // same second.
    before.setTime(QTime(before.time().hour(), before.time().minute(), hasSeconds ? before.time().second() : 0));
    const QString value = parser.ParseValue(QStringLiteral("SYSDATE"), chosen);
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_TRUE(QRegularExpression(shape).match(value).hasMatch()) << value.toStdString();
    // Only the leading part as long as readBackMask is read, so a value ending in .000000 is read
    // up to its seconds.
    const QDateTime read = QDateTime::fromString(value.left(readBackMask.size()), readBackMask);
    EXPECT_TRUE(read.isValid()) << value.toStdString();
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}

} // namespace

TEST(KindDateFormatParser, OracleSysdate)
{
    ExpectSysdate(QStringLiteral("YYYY-MM-DD HH24:MI:SS"), QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"),
                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // An empty chosen format gives the same date-and-time shape as the first case.
    ExpectSysdate(QString(), QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The fraction digits of the mask are filled with zeros, since the value read back is only
    // checked to the second.
    ExpectSysdate(QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF6"), QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.000000$)"),
                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ExpectSysdate(QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF3"), QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.000$)"),
                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ExpectSysdate(QStringLiteral(R"(YYYY-MM-DD"T"HH24:MI:SS)"), QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$)"),
                  QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // A lower-case mask is honoured as well, here only to the minute.
    ExpectSysdate(QStringLiteral("yyyy/mm/dd hh24:mi"), QStringLiteral(R"(^\d{4}/\d\d/\d\d \d\d:\d\d$)"),
                  QStringLiteral("yyyy/MM/dd HH:mm"));
    // Other kinds leave the word to their own dialect.
    EXPECT_EQ(TDB2DateFormatParser().ParseValue(QStringLiteral("sysdate"), QStringLiteral("YYYY-MM-DD")), QStringLiteral("sysdate"));
}

// Huge, binary and half-formed values come back (changed or not) without
// hanging, whatever format is chosen.
TEST(KindDateFormatParser, HugeAndMalformedValues)
{
    // Each value is or contains a run of 100000 characters. They are digits, a date with a long
    // blank gap before an offset, scattered code units, an unclosed ISODate, and digits between
    // two T.
    const QString digits(100000, QLatin1Char('7'));
    const QString blanks(100000, QLatin1Char(' '));
    QString binary;
    for (int i = 0; i < 100000; ++i)
        binary.append(QChar(char16_t(i * 31 % 0xD7FF + 1)));
    const QString values[] = {digits, QStringLiteral("2020-01-05") + blanks + QStringLiteral("+05:00"), binary,
                              QStringLiteral("ISODate(\"") + digits, QStringLiteral("T") + digits + QStringLiteral("T")};
    const char16_t *formats[] = {u"detect per record", u"YYYY-MM-DD HH24:MI:SSTZH:TZM", u"ISODate", u"YYYY-MM-DD HH24:MI:SS.FF7",
                                 u"DD MON YYYY", u"YYYY/MM/DD AM HH:MI:SS"};
    for (TKind kind : {TKind::DB2, TKind::Oracle}) {
        const auto parser = MakeParser(kind);
        for (const QString &value : values)
            for (const char16_t *format : formats)
                EXPECT_FALSE(parser->ParseValue(value, QString::fromUtf16(format)).isEmpty());
    }
    TDB2DateFormatParser db2;
    // The blank run keeps the offset apart from the time, so DB2 detection returns the value
    // unchanged.
    EXPECT_EQ(db2.ParseValue(QStringLiteral("2020-01-05") + blanks + QStringLiteral("+05:00"), QStringLiteral("detect per record")),
              QStringLiteral("2020-01-05") + blanks + QStringLiteral("+05:00"));
    // The zone pattern takes the last two digits (an hour and a minute).
    EXPECT_EQ(db2.ParseValue(digits, QStringLiteral("YYYY-MM-DD HH24:MI:SSTZR")), digits.left(digits.size() - 2));
}
