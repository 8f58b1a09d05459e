/*
 * Checks how a date format matcher turns sample rows into a suggested column format. A local
 * subclass switches the matcher on, names the date fields, and can send MatchColumn through
 * MatchDetectedDateColumn instead of the base rule, so one set of rows is judged both ways. An
 * Oracle parser supplies the translated format names, and a matcher without a parser gives empty
 * answers throughout.
 */
#include "formats/DateFormatMatcher.h"

#include "support/QStringPrinter.h"
#include "formats/oracle/OracleDateFormatParser.h"

#include <gtest/gtest.h>

namespace {

// A matcher of the kind the higher layers build: enabled, with date fields
// named by the test.
class TEnabledMatcher : public TDateFormatMatcher
{
public:
    // useDateRule picks which column rule MatchColumn applies; dateFields is the whole list
    // IsDateField accepts, matched by exact name.
    TEnabledMatcher(TDateFormatParser *parser, QStringList dateFields, bool useDateRule)
        : TDateFormatMatcher(parser), m_dateFields(std::move(dateFields)), m_useDateRule(useDateRule)
    {
    }

    bool IsEnabled() const override { return true; }
    bool IsDateField(const QString &fieldName) const override { return m_dateFields.contains(fieldName); }
    QString MatchColumn(int column, const TSampleRows &rows) const override
    {
        return m_useDateRule ? MatchDetectedDateColumn(column, rows) : TDateFormatMatcher::MatchColumn(column, rows);
    }

private:
    QStringList m_dateFields;
    bool m_useDateRule;
};

// Column 0 holds row numbers. Column 1 holds day-first dates, since 25 cannot be a month. Column 2
// holds year and month, column 3 six-digit year-month-day text, and column 4 spreadsheet serial
// numbers.
const TSampleRows Rows = {{"1", "05/06/2020", "202012", "200105", "45000"},
                          {"2", "25/06/2020", "202101", "200106", "45001"}};

} // namespace

TEST(DateFormatMatcher, BaseMatcherProposesNothing)
{
    TOracleDateFormatParser parser;
    const TDateFormatMatcher matcher(&parser);
    EXPECT_EQ(matcher.GetParser(), &parser);
    EXPECT_FALSE(matcher.IsEnabled());
    EXPECT_FALSE(matcher.IsDateField(QStringLiteral("D")));
    // The base matcher is disabled, so SuggestFormat gives nothing even though MatchColumn on the
    // same column finds DD/MM/YYYY.
    EXPECT_EQ(matcher.SuggestFormat(QStringLiteral("D"), 1, Rows), QString());
    EXPECT_EQ(matcher.MatchColumn(1, Rows), QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(matcher.GetFormatChoices(), parser.FormatChoices());

    // With no parser there is no catalogue, so both the column match and the format choices come
    // back empty.
    const TDateFormatMatcher orphan;
    EXPECT_EQ(orphan.MatchColumn(1, Rows), QString());
    EXPECT_TRUE(orphan.GetFormatChoices().isEmpty());
}

TEST(DateFormatMatcher, SuggestionsOfAnEnabledMatcher)
{
    TOracleDateFormatParser parser;
    const TEnabledMatcher byColumn(&parser, {"D", "M", "S", "X"}, false);
    EXPECT_EQ(byColumn.SuggestFormat(QStringLiteral("D"), 1, Rows), QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(byColumn.SuggestFormat(QStringLiteral("N"), 1, Rows), QString());      // not a date field
    EXPECT_EQ(byColumn.SuggestFormat(QStringLiteral("X"), 4, Rows), QStringLiteral("EXCEL DATE"));

    // With the date rule, the year-month and spreadsheet-number columns are dropped, while the
    // six-digit year-month-day column is still proposed.
    const TEnabledMatcher byRule(&parser, {"D", "M", "S", "X"}, true);
    EXPECT_EQ(byRule.SuggestFormat(QStringLiteral("D"), 1, Rows), QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(byRule.SuggestFormat(QStringLiteral("M"), 2, Rows), QString());        // yyyymm
    EXPECT_EQ(byRule.SuggestFormat(QStringLiteral("S"), 3, Rows), QStringLiteral("YYMMDD"));
    EXPECT_EQ(byRule.SuggestFormat(QStringLiteral("X"), 4, Rows), QString());        // spreadsheet number

    // Being enabled is not enough: without a parser even a named date field gets no suggestion.
    const TEnabledMatcher withoutParser(nullptr, {"D"}, false);
    EXPECT_EQ(withoutParser.SuggestFormat(QStringLiteral("D"), 1, Rows), QString());
}

TEST(DateFormatMatcher, DateColumnRule)
{
    struct TCase
    {
        const char16_t *Format;
        bool WithYymmdd;    // excludeYymmdd = true
        bool WithoutYymmdd; // excludeYymmdd = false
    };
    // Cannot Detect and the spreadsheet formats are refused in any letter case. The yymmdd
    // exclusion hits only the lower-case spelling, so upper-case YYMMDD passes both ways.
    const TCase cases[] = {
        {u"yyyy-mm-dd", true, true},       {u"dd mon yyyy", true, true},    {u"CANNOT DETECT", false, false},
        {u"Cannot Detect", false, false},  {u"Excel Date", false, false},   {u"Excel DateTime", false, false},
        {u"yyyymm", false, false},         {u"yymmdd", false, true},        {u"YYMMDD", true, true},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(TDateFormatMatcher::IsDateColumnFormat(QString::fromUtf16(c.Format), true), c.WithYymmdd)
            << QString::fromUtf16(c.Format).toStdString();
        EXPECT_EQ(TDateFormatMatcher::IsDateColumnFormat(QString::fromUtf16(c.Format), false), c.WithoutYymmdd)
            << QString::fromUtf16(c.Format).toStdString();
    }
}
