/*
 * Tests how sample rows decide a column's nature and how TTableStruct turns samples into field
 * types, date masks and number columns. Columns transposes per-column value lists into the
 * row-major TSampleRows that the SampleColumns predicates and the ReadSourceSample* readers take.
 * SetUp fixes the default QLocale to C and registers the format classes before each test. The
 * later tests cover the error when field names outnumber the sample's columns, what Clear keeps,
 * the date parser chosen by kind, and first-match lookup in TNameList.
 */
#include "app/AppException.h"
#include "formats/FormatClassInit.h"
#include "formats/db2/DB2DateFormatParser.h"
#include "formats/oracle/OracleDateFormatParser.h"
#include "schema/SampleColumns.h"
#include "schema/TableStruct.h"

#include <QLocale>
#include "QtPrinters.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

class TableStructTest : public ::testing::Test
{
protected:
    // Runs before every test, so each test sees the C default locale and the same registered
    // format classes whatever ran before it.
    void SetUp() override
    {
        // With the C locale as default, any parsing through a default QLocale reads "." as the
        // decimal point and "," as the group separator on every machine.
        QLocale::setDefault(QLocale::c());
        RegisterFormatClasses();
    }

    // One sample row per entry of each column list; all columns equally long.
    static TSampleRows Columns(const QList<QStringList> &columns)
    {
        // Row count comes from the first column list, so the argument must not be empty. Every
        // other list needs at least that many entries, or at() goes out of range. Example:
        // {{"1","2"},{"a","b"}} gives the rows {"1","a"} and {"2","b"}.
        TSampleRows rows;
        for (qsizetype row = 0; row < columns.first().size(); ++row) {
            QStringList cells;
            for (const QStringList &column : columns)
                cells.append(column.at(row));
            rows.append(cells);
        }
        return rows;
    }
};

// One column of sample values with the expected answer of each of the four SampleColumns
// predicates.
struct ColumnCase
{
    const char *label;
    QStringList values;
    bool numeric;
    bool integer;
    bool floating;
    bool longText;
};

TEST_F(TableStructTest, SampleColumnTestsFollowTheValuesThatTakePart)
{
    // With 256 characters this value is expected to count as long text while still numeric. The
    // 255-character case below is not long text, so the limit lies between the two lengths.
    const QString longNumber(256, QLatin1Char('7'));
    // Blank cells and "N/A" in either case are expected to be skipped. A column with nothing else
    // answers false everywhere. Every integer case is also float. 99999999999 exceeds 2147483647,
    // so it is numeric but not integer.
    const QList<ColumnCase> cases = {
        {"integer with blanks and N/A", {"12", "", "N/A"}, true, true, true, false},
        {"only missing values", {"", "n/a", ""}, false, false, false, false},
        {"decimal", {"1.5", "-2"}, true, false, true, false},
        {"exponent", {"1e5", "+3"}, true, false, true, false},
        {"beyond 32 bits", {"99999999999", "1"}, true, false, true, false},
        {"one word spoils it", {"1", "two", "3"}, false, false, false, false},
        {"group separator is not a number", {"1,234"}, false, false, false, false},
        {"256 characters", {"1", longNumber}, true, false, true, true},
        {"255 characters", {QString(255, QLatin1Char('x'))}, false, false, false, false},
    };
    for (const ColumnCase &c : cases) {
        // Labels any failing EXPECT with the case that produced it.
        SCOPED_TRACE(c.label);
        const TSampleRows rows = Columns({c.values});
        EXPECT_EQ(SampleColumns::IsNumericColumn(rows, 0), c.numeric);
        EXPECT_EQ(SampleColumns::IsIntegerColumn(rows, 0), c.integer);
        EXPECT_EQ(SampleColumns::IsFloatColumn(rows, 0), c.floating);
        EXPECT_EQ(SampleColumns::HasLongText(rows, 0), c.longText);
    }
}

TEST_F(TableStructTest, SampleColumnTestsAnswerFalseWithoutThatColumn)
{
    // Column index 1, -1 and 5 lie outside this one-column sample, and the empty row list has no
    // column 0. Each must answer false rather than read out of range.
    const TSampleRows rows = Columns({{"1", "2"}});
    EXPECT_FALSE(SampleColumns::IsNumericColumn(rows, 1));
    EXPECT_FALSE(SampleColumns::IsIntegerColumn(rows, -1));
    EXPECT_FALSE(SampleColumns::IsFloatColumn(TSampleRows(), 0));
    EXPECT_FALSE(SampleColumns::HasLongText(rows, 5));
    // A later row shorter than the first reads as empty there.
    const TSampleRows ragged = {{"a", "1"}, {"b"}};
    // Row two lacks column 1, and that missing cell is skipped like a blank, so the lone "1" makes
    // the column integer.
    EXPECT_TRUE(SampleColumns::IsIntegerColumn(ragged, 1));
}

TEST_F(TableStructTest, FieldTypesFromSampleRows)
{
    TTableStruct table;
    table.SetFieldNames({"NOTE", "STAMP", "FINE", "COUNT", "PRICE", "NAME", "PERIOD", "EMPTY"});
    const QString longNumber(256, QLatin1Char('1'));
    const TSampleRows rows = Columns({
        {"1", longNumber},
        {"2020-01-05 10:20:30", "2021-12-31 23:59:59"},
        {"2020-01-05 10:20:30.123", "2021-12-31 23:59:59.500"},
        {"12", "N/A"},
        {"12.5", "3"},
        {"abc", "12"},
        {"202001", "202112"},
        {"", ""},
    });
    // Expected per column: the 256-character value makes NOTE ftMemo despite being numeric. Whole
    // seconds give ftDateTime and fractions give ftTimeStamp. "N/A" leaves COUNT integer. The
    // six-digit PERIOD values read as integers, not dates. A column of blanks falls back to
    // ftString.
    table.ReadSourceSampleForFieldTypes(rows);
    EXPECT_EQ(table.GetDataTypeNames().ToLines(),
              QStringList({"NOTE=ftMemo", "STAMP=ftDateTime", "FINE=ftTimeStamp", "COUNT=ftInteger", "PRICE=ftFloat",
                           "NAME=ftString", "PERIOD=ftInteger", "EMPTY=ftString"}));
    // Both ftDateTime and ftTimeStamp count as date-time fields.
    EXPECT_TRUE(table.IsDateTimeField("STAMP"));
    EXPECT_TRUE(table.IsDateTimeField("FINE"));
    EXPECT_FALSE(table.IsDateTimeField("COUNT"));
}

TEST_F(TableStructTest, FractionalSecondsMakeATimestampForEveryKind)
{
    // The kind parsers write masks in upper case; the fraction must not be lost.
    for (const QString &kind : {QString(), QStringLiteral("DB2"), QStringLiteral("Oracle")}) {
        SCOPED_TRACE(kind.toStdString());
        // A fresh table per kind, so no parser or type survives from the previous iteration.
        TTableStruct table;
        table.SetKind(kind);
        table.SetFieldNames({"FINE"});
        table.ReadSourceSampleForFieldTypes(Columns({{"2020-01-05 10:20:30.123456"}}));
        EXPECT_EQ(table.DataType("FINE"), ftTimeStamp);
    }
}

TEST_F(TableStructTest, FieldTypesWithoutRowsAreTextOnce)
{
    TTableStruct table;
    table.SetFieldNames({"A", "B", "A"});
    table.ReadSourceSampleForFieldTypes({});
    // "A" appears twice in the field names but gets a single DataTypes entry. That gives two
    // entries for three names, each ftString when no rows are given.
    EXPECT_EQ(table.DataTypes.size(), 2);
    EXPECT_EQ(table.DataType("A"), ftString);
    EXPECT_EQ(table.DataType("B"), ftString);
}

TEST_F(TableStructTest, SampleReadersRefuseFieldsBeyondTheSampleColumns)
{
    TTableStruct table;
    table.SetFieldNames({"A", "B", "C"});
    const TSampleRows rows = {{"1", "2"}};
    // Three field names over two sample columns. Each reader stops at the first field past the
    // sample, C at index 2, and names itself in the message.
    EXPECT_EQ(ErrorOf([&] { table.ReadSourceSampleForFieldTypes(rows); }),
              "TTableStruct.ReadSourceSampleForFieldTypes, FieldName: C FieldIndex: 2 >  Source Column Count: 2 - 1");
    EXPECT_EQ(ErrorOf([&] { table.ReadSourceSampleForToFile(rows); }),
              "TTableStruct.ReadSourceSampleForToFile, FieldName: C FieldIndex: 2 >  Source Column Count: 2 - 1");
    // ReadSourceSample is given an Auto Detect mask for C first. A later test shows it only
    // touches fields with that mask.
    table.DateFormats.SetValue("C", "Auto Detect");
    EXPECT_EQ(ErrorOf([&] { table.ReadSourceSample(rows); }),
              "TTableStruct.ReadSourceSample, FieldName: C FieldIndex: 2 >  Source Column Count: 2 - 1");
}

TEST_F(TableStructTest, ToFileSamplesGiveDateFormatsAndNumberColumns)
{
    TTableStruct table;
    table.SetKind("Oracle");
    table.SetFieldNames({"DAY", "AMOUNT", "NAME", "PERIOD"});
    table.DateFormats.SetValue("OLD", "yyyy");
    table.NumberColumns.Append("OLD");
    // The "OLD" entries name no field of the table and are expected to be gone afterwards. DAY
    // gets the Oracle-style upper-case mask. "1.5" with "N/A" and six-digit integers both count as
    // numbers, while NAME is neither.
    table.ReadSourceSampleForToFile(Columns({{"2020-01-05", "2020-02-06"}, {"1.5", "N/A"}, {"x", "y"}, {"202001", "202002"}}));
    EXPECT_EQ(table.DateFormats.ToLines(), QStringList({"DAY=YYYY-MM-DD"}));
    EXPECT_EQ(table.NumberColumns.Items(), QStringList({"AMOUNT", "PERIOD"}));
}

TEST_F(TableStructTest, ToFileWithoutRowsKeepsWhatWasThere)
{
    TTableStruct table;
    table.SetFieldNames({"DAY"});
    table.DateFormats.SetValue("DAY", "yyyy");
    // An empty sample leaves an existing mask unchanged instead of clearing it.
    table.ReadSourceSampleForToFile({});
    EXPECT_EQ(table.DateFormats.Value("DAY"), "yyyy");
}

TEST_F(TableStructTest, ReadSourceSampleDetectsOnlyAutoDetectFormats)
{
    TTableStruct table;
    table.SetKind("Oracle");
    table.SetFieldNames({"CHOSEN", "DETECTED", "NOTHING"});
    table.DateFormats.SetValue("CHOSEN", "YYYY");
    table.DateFormats.SetValue("DETECTED", "AUTO DETECT");
    table.DateFormats.SetValue("NOTHING", "auto detect");
    EXPECT_TRUE(table.HasAutoDetect());
    // "AUTO DETECT" and "auto detect" both match, so the mask text is compared without case.
    // CHOSEN keeps "YYYY" even though its values are not dates. NOTHING has only blank and "N/A"
    // values yet still receives a full date-time mask. Once nothing asks for detection,
    // HasAutoDetect turns false.
    table.ReadSourceSample(Columns({{"x", "y"}, {"05/01/2020 10:20:30", "2020-01-05T10:20:30"}, {"", "N/A"}}));
    EXPECT_EQ(table.DateFormats.Value("CHOSEN"), "YYYY");
    EXPECT_EQ(table.DateFormats.Value("DETECTED"), "YYYY-MM-DD\"T\"HH24:MI:SS");
    EXPECT_EQ(table.DateFormats.Value("NOTHING"), "YYYY-MM-DD HH24:MI:SS");
    EXPECT_FALSE(table.HasAutoDetect());
}

TEST_F(TableStructTest, ClearEmptiesEverythingButKindAndParser)
{
    TTableStruct table;
    table.SetKind("DB2");
    TDateFormatParser *parser = table.DateParser();
    table.Schema = "S";
    table.Table = "T";
    table.UpdateKey = "ID";
    table.LoadType = "Append";
    table.SetFieldNames({"ID"});
    table.SourceFieldNames.Append("ID");
    table.NumberColumns.Append("ID");
    table.DateFormats.SetValue("ID", "x");
    table.NullIfs.SetValue("ID", "x");
    table.DBTypes.SetValue("ID", "integer");
    table.DataTypes.insert("ID", ftInteger);
    // Clear resets LoadType to "Replace" rather than leaving it empty.
    table.Clear();
    EXPECT_EQ(table.LoadType, "Replace");
    EXPECT_TRUE(table.Schema.isEmpty() && table.Table.isEmpty() && table.UpdateKey.isEmpty());
    EXPECT_TRUE(table.FieldNames.IsEmpty() && table.SourceFieldNames.IsEmpty() && table.NumberColumns.IsEmpty());
    EXPECT_TRUE(table.DateFormats.IsEmpty() && table.NullIfs.IsEmpty() && table.DBTypes.IsEmpty());
    EXPECT_TRUE(table.DataTypes.isEmpty());
    EXPECT_EQ(table.Kind(), "DB2");
    // The parser object is the same pointer, not just the same class, so Clear neither rebuilds
    // nor frees it.
    EXPECT_EQ(table.DateParser(), parser);
}

TEST_F(TableStructTest, KindChoosesTheDateParser)
{
    TTableStruct table;
    // Before any kind is set, the generic parser is used.
    EXPECT_EQ(table.DateParser()->ClassName(), "TDateFormatParser");
    table.SetKind("Oracle");
    TDateFormatParser *oracle = table.DateParser();
    EXPECT_NE(dynamic_cast<TOracleDateFormatParser *>(oracle), nullptr);
    table.SetKind("Oracle");
    // Setting the same kind again keeps the existing parser object.
    EXPECT_EQ(table.DateParser(), oracle);
    table.SetKind("DB2");
    EXPECT_NE(dynamic_cast<TDB2DateFormatParser *>(table.DateParser()), nullptr);
    // A kind without its own parser falls back to the generic one.
    table.SetKind("SQL Server");
    EXPECT_EQ(table.DateParser()->ClassName(), "TDateFormatParser");
    EXPECT_EQ(table.Kind(), "SQL Server");
}

TEST_F(TableStructTest, HashedNameListFindsTheFirstOccurrence)
{
    TNameList names;
    // Lists are case-sensitive by default. "ID" finds its first copy at 0 rather than 2, and
    // "name" only matches index 3.
    names.Assign({"ID", "Name", "ID", "name"});
    EXPECT_EQ(names.IndexOf("ID"), 0);
    EXPECT_EQ(names.IndexOf("name"), 3);
    EXPECT_EQ(names.IndexOf("NAME"), -1);
    // A case-insensitive list finds "Name" for "NAME". Count confirms lookup does not add or merge
    // entries.
    TNameList folded(Qt::CaseInsensitive);
    folded.Assign({"ID", "Name"});
    EXPECT_EQ(folded.IndexOf("NAME"), 1);
    EXPECT_EQ(folded.Count(), 2);
}

} // namespace
