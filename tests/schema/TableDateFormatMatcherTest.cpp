// Date-format proposals for a target table: only its date and time columns,
// with the table's own date parser.
#include "QtPrinters.h"
#include "formats/FormatClassInit.h"
#include "schema/TableDateFormatMatcher.h"
#include "schema/TableStruct.h"

#include <gtest/gtest.h>

namespace {

TEST(TableDateFormatMatcher, ProposesFormatsForTheDateColumnsOfTheTable)
{
    RegisterFormatClasses();
    TTableStruct table;
    table.SetKind(QStringLiteral("Oracle"));
    table.SetFieldNames({"ID", "CREATED", "STAMP", "NOTE"});
    // Date fields are decided by DataTypes: ftDate and ftTimeStamp count, ftString does not, and a
    // name absent from the map is not a date field.
    table.DataTypes = {{"ID", ftInteger}, {"CREATED", ftDate}, {"STAMP", ftTimeStamp}, {"NOTE", ftString}};
    const TSampleRows rows = {{"1", "05/06/2020", "2020-01-05 10:20:30", "25/06/2020"},
                              {"2", "07/06/2020", "2020-01-06 11:20:30", "26/06/2020"}};
    const TTableDateFormatMatcher matcher(&table);
    EXPECT_EQ(matcher.GetParser(), table.DateParser());
    EXPECT_TRUE(matcher.IsEnabled());
    EXPECT_TRUE(matcher.IsDateField("CREATED"));
    EXPECT_TRUE(matcher.IsDateField("STAMP"));
    EXPECT_FALSE(matcher.IsDateField("NOTE"));
    EXPECT_FALSE(matcher.IsDateField("UNKNOWN"));
    // The suggestion is the table parser's DetectColumnDBFormat for that 0-based column index.
    EXPECT_EQ(matcher.SuggestFormat("CREATED", 1, rows), table.DateParser()->DetectColumnDBFormat(rows, 1));
    EXPECT_FALSE(matcher.SuggestFormat("CREATED", 1, rows).isEmpty());
    EXPECT_NE(matcher.SuggestFormat("CREATED", 1, rows), matcher.SuggestFormat("STAMP", 2, rows));
    EXPECT_EQ(matcher.SuggestFormat("NOTE", 3, rows), "") << "a text column gets no proposal, whatever it holds";
    EXPECT_EQ(matcher.GetFormatChoices(), table.DateParser()->FormatChoices());

    // With no table, the matcher suggests nothing and offers no format choices.
    const TTableDateFormatMatcher orphan(nullptr);
    EXPECT_EQ(orphan.SuggestFormat("CREATED", 1, rows), "");
    EXPECT_TRUE(orphan.GetFormatChoices().isEmpty());
}

} // namespace
