/*
 * Checks the catalogue a date format parser builds from the detector's formats, and how values and
 * sample columns are read through it. Each parser translates the detector's formats into its own
 * target names, offers "Auto Detect" before them as choices, and maps a target name back to its
 * detector format. ParseValue records both the chosen and the resolved format, and the column
 * methods fall back to a default when nothing can be read. A local parser that gives a whole
 * family of formats one name shows what the catalogue does with duplicate translations.
 */
#include "formats/DateFormatParser.h"

#include "support/QStringPrinter.h"
#include "formats/DateFormatDetector.h"
#include "formats/db2/DB2DateFormatParser.h"
#include "formats/oracle/OracleDateFormatParser.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Translates every "hh24:mi:ss" format to the same text, to show how the
// catalogue handles two detector formats with one translation.
class TCollapsingParser : public TDateFormatParser
{
public:
    // Every format of the "yyyy-mm-dd hh24:mi:ss" family, with or without fraction or zone, gets
    // the one name TIMESTAMP; all others keep their detector text.
    QString TranslateFormat(const QString &format) const override
    {
        return format.startsWith(QLatin1String("yyyy-mm-dd hh24:mi:ss")) ? QStringLiteral("TIMESTAMP") : format;
    }
};

// Detector format names in table order, the reference every catalogue here is compared with.
QStringList DetectorFormats()
{
    QStringList names;
    for (const TDateFormatEntry &entry : TDateFormatDetector().Entries())
        names << entry.FormatName;
    return names;
}

} // namespace

TEST(DateFormatParser, BaseCatalogueKeepsTheDetectorNotation)
{
    TDateFormatParser parser;
    EXPECT_EQ(parser.TargetFormats(), DetectorFormats());
    // The 89 choices are "Auto Detect" followed by the detector's 88 formats, as the two checks
    // below confirm.
    ASSERT_EQ(parser.FormatChoices().size(), 89);
    EXPECT_EQ(parser.FormatChoices().first(), QStringLiteral("Auto Detect"));
    EXPECT_EQ(parser.FormatChoices().mid(1), DetectorFormats());
    EXPECT_TRUE(parser.SpecialFormats().isEmpty());
    EXPECT_EQ(parser.DefaultDBFormat(), QStringLiteral("yyyy-mm-dd hh24:mi:ss"));
    // A known format gives its anchored pattern; an unknown name gives an empty string rather than
    // a failure.
    EXPECT_EQ(parser.FormatPattern(QStringLiteral("yyyy-mm")), QStringLiteral(R"(^(\d{4})-(1[0-2]|0[0-9])$)"));
    EXPECT_EQ(parser.FormatPattern(QStringLiteral("no such format")), QString());
}

TEST(DateFormatParser, BuildingBlocksLeaveOutZoneAndAmPm)
{
    TDateFormatParser parser;
    QStringList names;
    for (const auto &block : parser.BuildingBlocks())
        names << block.Name;
    // The list has no zone or AM/PM blocks, and the order of the names is part of what is checked.
    EXPECT_EQ(names, QStringList({"YEAR_4_REG", "YEAR_2_REG", "MONTH_D_REG", "MONTH_D_2_REG", "MONTH_W_REG", "DAY_REG",
                                  "DAY_2_REG", "HOUR_REG", "MINUTE_REG", "SECOND_REG", "F3_REG", "F6_REG", "F7_REG",
                                  "F9_REG"}));
}

TEST(DateFormatParser, SharedTranslationKeepsFirstPositionAndLaterName)
{
    TCollapsingParser parser;
    // A reference into the parser's own list, valid only while parser lives.
    const QStringList &targets = parser.TargetFormats();
    EXPECT_EQ(targets.count(QStringLiteral("TIMESTAMP")), 1);
    // "yyyy-mm-dd hh24:mi:ss" is row 19, the first of its family.
    EXPECT_EQ(targets.indexOf(QStringLiteral("TIMESTAMP")), 18);
    // The last row of the family is "yyyy-mm-dd hh24:mi:ss UTC" (row 85).
    EXPECT_EQ(parser.DetectorFormatOf(QStringLiteral("TIMESTAMP")), QStringLiteral("yyyy-mm-dd hh24:mi:ss UTC"));
}

TEST(DateFormatParser, KindCataloguesMapBackToDetectorFormats)
{
    std::unique_ptr<TDateFormatParser> parsers[] = {std::make_unique<TOracleDateFormatParser>(),
                                                    std::make_unique<TDB2DateFormatParser>()};
    for (const auto &parser : parsers) {
        // Having 88 targets for each kind means no two detector formats share a translation there.
        // The inner loop proves the round trip from detector format to target name and back for
        // each of them.
        EXPECT_EQ(parser->TargetFormats().size(), 88) << parser->ClassName().toStdString();
        for (const QString &detectorFormat : DetectorFormats())
            EXPECT_EQ(parser->DetectorFormatOf(parser->TranslateFormat(detectorFormat)), detectorFormat);
    }
    TOracleDateFormatParser oracle;
    // Index 25 of the choices is target 24, because "Auto Detect" takes index 0; the Oracle name
    // quotes the literal T.
    EXPECT_EQ(oracle.FormatChoices().at(25), QStringLiteral(R"(YYYY-MM-DD"T"HH24:MI:SS.FF3)"));
    // Of these two parsers, only Oracle lists the seven-digit fraction formats as special.
    EXPECT_EQ(oracle.SpecialFormats(), QStringList({"yyyy-mm-dd hh24:mi:ss.fffffff", "yyyy-mm-dd hh24:mi:ss.fffffff TZR"}));
    EXPECT_TRUE(TDB2DateFormatParser().SpecialFormats().isEmpty());
}

TEST(DateFormatParser, BaseParserPassesValuesThrough)
{
    TDateFormatParser parser;
    // The base parser hands the value back unchanged, while "detect per record" still resolves to
    // the value's detected format.
    EXPECT_EQ(parser.ParseValue(QStringLiteral("2020-01-05T10:20:30Z"), QStringLiteral("detect per record")),
              QStringLiteral("2020-01-05T10:20:30Z"));
    EXPECT_EQ(parser.ResolvedFormat(), QStringLiteral("yyyy-mm-ddThh24:mi:ssZ"));
    // Excel Date values are the exception: the serial number comes back as an ISO date.
    EXPECT_EQ(parser.ParseValue(QStringLiteral("45000"), QStringLiteral("Excel Date")), QStringLiteral("2023-03-15"));
    EXPECT_EQ(parser.BuildDateExpression(QStringLiteral("yyyy-mm-dd"), TDateTargetType::DateTime), QStringLiteral("yyyy-mm-dd"));
}

TEST(DateFormatParser, EmptyValueReturnsAtOnceWithoutRecordingTheFormat)
{
    TOracleDateFormatParser parser;
    // This call records YYYY-MM-DD; the empty value that follows must leave both recorded formats
    // as they are.
    parser.ParseValue(QStringLiteral("2020-01-05"), QStringLiteral("YYYY-MM-DD"));
    EXPECT_EQ(parser.ParseValue(QString(), QStringLiteral("EXCEL DATE")), QString());
    EXPECT_EQ(parser.ChosenFormat(), QStringLiteral("YYYY-MM-DD"));
    EXPECT_EQ(parser.ResolvedFormat(), QStringLiteral("yyyy-mm-dd"));
}

TEST(DateFormatParser, ChosenFormatResolution)
{
    struct TCase
    {
        const char16_t *Value;
        const char16_t *Chosen;
        const char16_t *Resolved;
    };
    // Target names map back to detector names, and "detect per record" is matched in any case. An
    // ambiguous slash date resolves month first, and a name that is neither listed nor special is
    // kept as given. The parser is reused, so each row also shows that the previous call's state
    // is overwritten.
    const TCase cases[] = {
        {u"2020-01-05", u"YYYY-MM-DD", u"yyyy-mm-dd"},                // target name -> detector name
        {u"2020-01-05", u"Detect Per Record", u"yyyy-mm-dd"},         // any case
        {u"05/06/2020", u"DETECT PER RECORD", u"mm/dd/yyyy"},
        {u"garbage", u"detect per record", u"Cannot Detect"},
        {u"2020-01-05", u"yyyy-mm-dd", u"yyyy-mm-dd"},                // unknown name taken as it is
        {u"2020-01-05", u"whatever", u"whatever"},
    };
    TOracleDateFormatParser parser;
    for (const TCase &c : cases) {
        parser.ParseValue(QString::fromUtf16(c.Value), QString::fromUtf16(c.Chosen));
        EXPECT_EQ(parser.ResolvedFormat(), QString::fromUtf16(c.Resolved)) << QString::fromUtf16(c.Chosen).toStdString();
        EXPECT_EQ(parser.ChosenFormat(), QString::fromUtf16(c.Chosen));
    }
}

TEST(DateFormatParser, ColumnDetection)
{
    struct TCase
    {
        TSampleRows Rows;
        int Column;
        const char16_t *ColumnFormat;   // DetectColumnFormat
        const char16_t *OracleFormat;   // DetectColumnDBFormat of the Oracle parser
    };
    // Upper-case CANNOT DETECT means no non-empty value was found: an empty column, a column out
    // of range, or no rows. Mixed-case Cannot Detect means a value could not be read. With two
    // readable formats in one column, the expected answer is the format of the last value. N/A in
    // any case spoils the plain column format, but the Oracle column format skips it. Where
    // nothing is found, the Oracle answer is the default YYYY-MM-DD HH24:MI:SS.
    const TCase cases[] = {
        {{{"a", "2020-01-05"}, {"b", ""}, {"c", "05/06/2020"}}, 1, u"mm/dd/yyyy", u"MM/DD/YYYY"},
        {{{"a", "05/06/2020"}, {"b", "oops"}}, 1, u"Cannot Detect", u"YYYY-MM-DD HH24:MI:SS"},
        {{{"a", "05/06/2020"}, {"b", "N/A"}}, 1, u"Cannot Detect", u"MM/DD/YYYY"},
        {{{"a", "05/06/2020"}, {"b", "n/a"}}, 1, u"Cannot Detect", u"MM/DD/YYYY"},
        {{{"a", ""}, {"b", ""}}, 1, u"CANNOT DETECT", u"YYYY-MM-DD HH24:MI:SS"},
        {{{"a", "2020-01-05 10:20:30"}}, 1, u"yyyy-mm-dd hh24:mi:ss", u"YYYY-MM-DD HH24:MI:SS"},
        {{{"a", "2020-01-05T10:20:30Z"}}, 1, u"yyyy-mm-ddThh24:mi:ssZ", u"YYYY-MM-DD\"T\"HH24:MI:SS\"Z\""},
        {{{"a", "2020-01-05"}}, 2, u"CANNOT DETECT", u"YYYY-MM-DD HH24:MI:SS"},   // beyond the first row
        {{{"a", "2020-01-05"}}, -1, u"CANNOT DETECT", u"YYYY-MM-DD HH24:MI:SS"},
        {{}, 0, u"CANNOT DETECT", u"YYYY-MM-DD HH24:MI:SS"},
        {{{"a", "x"}, {"b"}, {}}, 1, u"Cannot Detect", u"YYYY-MM-DD HH24:MI:SS"}, // short rows read as empty
        {{{"a", "2020-01-05"}, {"b"}}, 1, u"yyyy-mm-dd", u"YYYY-MM-DD"},
    };
    TOracleDateFormatParser parser;
    for (const TCase &c : cases) {
        EXPECT_EQ(parser.DetectColumnFormat(c.Rows, c.Column), QString::fromUtf16(c.ColumnFormat));
        EXPECT_EQ(parser.DetectColumnDBFormat(c.Rows, c.Column), QString::fromUtf16(c.OracleFormat));
    }
    TDB2DateFormatParser db2;
    // DB2 names a six-digit fraction FF6.
    EXPECT_EQ(db2.DetectColumnDBFormat({{"2020-01-05 10:20:30.123456"}}, 0), QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF6"));
}

TEST(DateFormatParser, DetectDBFormat)
{
    TOracleDateFormatParser parser;
    EXPECT_EQ(parser.DetectDBFormat(QStringLiteral("2020-01-05T10:20:30.123Z")), QStringLiteral(R"(YYYY-MM-DD"T"HH24:MI:SS.FF3"Z")"));
    // An unreadable or empty value gives the Oracle form of the base default format rather than an
    // empty string.
    EXPECT_EQ(parser.DetectDBFormat(QStringLiteral("not a date")), QStringLiteral("YYYY-MM-DD HH24:MI:SS"));
    EXPECT_EQ(parser.DetectDBFormat(QString()), QStringLiteral("YYYY-MM-DD HH24:MI:SS"));
}
