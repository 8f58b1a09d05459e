/*
 * Checks the SQL text TSqlCreator builds from a table struct, with no server involved. Tests cover
 * parameter naming, exact INSERT, UPDATE and MERGE texts for Oracle and DB2, and how RenderValue
 * writes literal values over parameters for scripts. Each test describes the table, through Define
 * or by hand, and binds it to the creator. It then calls BuildSql or Prepare before asking for
 * names, field classes or rendered text. Further tests cover number parsing, null-date texts,
 * NULLIF rules and the single log line written when a number form is detected.
 */
#include "app/AppException.h"
#include "db/db2/DB2DBClassInit.h"
#include "db/oracle/OracleDBClassInit.h"
#include "formats/FormatClassInit.h"
#include "schema/SqlCreator.h"
#include "schema/TableStruct.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "support/ErrorOf.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One column for Define. ftUnknown leaves its type undeclared and an empty dateFormat leaves no
// format, so the creator has to work them out itself.
struct Field
{
    QString name;
    TFieldType type;
    QString dateFormat;
};

class SqlCreatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The C locale keeps number and date texts independent of the machine's locale.
        QLocale::setDefault(QLocale::c());
        RegisterFormatClasses();
        RegisterDB2DBClasses();
        RegisterOracleDBClasses();
    }

    // Every table is S.T. Fields with ftUnknown or no date format are left out of DataTypes and
    // DateFormats. The creator then points at the fixture's own table, which lives as long as the
    // creator.
    void Define(const QString &kind, const QList<Field> &fields, const QString &loadType = "Append")
    {
        table.SetKind(kind);
        table.Schema = "S";
        table.Table = "T";
        table.LoadType = loadType;
        QStringList names;
        for (const Field &field : fields) {
            names << field.name;
            if (field.type != ftUnknown)
                table.DataTypes.insert(field.name, field.type);
            if (!field.dateFormat.isEmpty())
                table.DateFormats.SetValue(field.name, field.dateFormat);
        }
        table.SetFieldNames(names);
        creator.SetTableStruct(&table);
    }

    TTableStruct table;
    TSqlCreator creator;
};

TEST_F(SqlCreatorTest, ParameterNames)
{
    // The name has 36 characters. Its parameter is cut to 30: "p_" + 26 letters + "_0".
    const QString longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    Define("Oracle", {{"Order Date", ftString, ""}, {"Order-Date", ftString, ""}, {"order date", ftString, ""},
                      {longName, ftString, ""}, {"AB", ftString, ""}, {"AB_0X", ftString, ""},
                      {"a+b=c", ftString, ""}, {"x/y", ftString, ""}, {"line\r\nbreak", ftString, ""},
                      {"it's \"q\" [1] <2>", ftString, ""}, {QString::fromUtf8("größe"), ftString, ""}});
    creator.Prepare();
    // Each name is cleaned into a parameter. Characters other than letters and digits become "_",
    // line breaks are dropped, "x/y" keeps only x, and non-ASCII letters stay. A clean name that
    // clashes gets "_1" added once per clash, so "order date" clashes twice and ends as
    // p_order_date_0_1_1.
    EXPECT_EQ(creator.ParamNames().Items(),
              QStringList({"p_Order_Date_0", "p_Order_Date_0_1", "p_order_date_0_1_1", "p_ABCDEFGHIJKLMNOPQRSTUVWXYZ_0",
                           "p_AB_0", "p_AB_0X_0", "p_a_b_c_0", "p_x_0", "p_linebreak_0", "p_it_s__q___1___2__0",
                           QString::fromUtf8("p_größe_0")}));
    EXPECT_EQ(creator.GetParamName(3).size(), 30);
}

TEST_F(SqlCreatorTest, InsertGoldenTextForOracle)
{
    Define("Oracle", {{"ID", ftInteger, ""}, {"NAME", ftWideString, ""}, {"BORN", ftDateTime, "YYYY-MM-DD"},
                      {"SEEN", ftDateTime, "YYYY-MM-DD HH24:MI:SS.FF3"}, {"STAMP", ftTimeStamp, "YYYY-MM-DD HH24:MI:SS.FF3"},
                      {"ANY", ftDate, "Auto Detect"}, {"PHOTO", ftBlob, ""}, {"NOTE", ftMemo, ""}});
    // How each type is rendered: a date-only format gives to_date. A format with fractions goes
    // through TO_TIMESTAMP and to_char back into TO_DATE without the fraction, and ftTimeStamp
    // gives to_timestamp. "Auto Detect", blob and memo stay plain parameters. The header ends in
    // CR LF and the text ends in a space.
    EXPECT_EQ(creator.BuildSql(),
              "insert into \"S\".\"T\" (\"ID\",\"NAME\",\"BORN\",\"SEEN\",\"STAMP\",\"ANY\",\"PHOTO\",\"NOTE\") \r\n"
              "  values (:p_ID_0,:p_NAME_0,to_date(:p_BORN_0,'YYYY-MM-DD'),"
              "TO_DATE(to_char(TO_TIMESTAMP(:p_SEEN_0,'YYYY-MM-DD HH24:MI:SS.FF3'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS'),"
              "to_timestamp(:p_STAMP_0,'YYYY-MM-DD HH24:MI:SS.FF3'),:p_ANY_0,:p_PHOTO_0,:p_NOTE_0) ");
    EXPECT_TRUE(creator.IsDateField("BORN"));
    EXPECT_TRUE(creator.IsNumberField("ID"));
    EXPECT_TRUE(creator.IsBlobField("PHOTO") && creator.IsBlobField("NOTE"));
    EXPECT_FALSE(creator.IsNumberField("NAME") || creator.IsDateField("NAME") || creator.IsBlobField("NAME"));
    EXPECT_TRUE(creator.HasBlobFields());
    // Index 1 is NAME, whose declared type comes back unchanged.
    EXPECT_EQ(creator.GetFieldDataType(1), ftWideString);
}

TEST_F(SqlCreatorTest, Db2DateExpressionUsesTimestampFormat)
{
    Define("DB2", {{"D", ftDateTime, "YYYY-MM-DDTHH24:MI:SSZ"}});
    // The DB2 expression uses the fixed format 'YYYY-MM-DD HH24:MI:SS' in place of the declared
    // ISO form with T and Z.
    EXPECT_EQ(creator.BuildSql(), "insert into \"S\".\"T\" (\"D\") \r\n  values (TIMESTAMP_FORMAT(:p_D_0,'YYYY-MM-DD HH24:MI:SS')) ");
}

TEST_F(SqlCreatorTest, UpdateGoldenTextWithoutDeclaredTypes)
{
    table.SetKind("Oracle");
    table.Schema = "S";
    table.Table = "T";
    table.LoadType = "Update";
    table.UpdateKey = "id";
    table.SetFieldNames({"ID", "NAME", "CITY"});
    creator.SetTableStruct(&table);
    // The key "id" matches field ID in any case and is written as the field's own name. The key
    // goes into the where clause and is left out of set.
    EXPECT_EQ(creator.BuildSql(), "update \"S\".\"T\" set \"NAME\"=:p_NAME_0,\"CITY\"=:p_CITY_0\r\nwhere \"ID\"=:p_ID_0 ");
}

TEST_F(SqlCreatorTest, UpdateWithoutAMatchingKeyIsRefused)
{
    // The load type in lower case still gives an update, since the error comes from the key check.
    Define("Oracle", {{"ID", ftInteger, ""}, {"NAME", ftString, ""}}, "update");
    // "ID,NAME" is checked as one field name, not as a list, so it is refused.
    table.UpdateKey = "ID,NAME";
    EXPECT_EQ(ErrorOf([&] { creator.BuildSql(); }),
              "TSqlCreator.BuildSql, the update key \"ID,NAME\" is not a field of \"S\".\"T\".");
    // An empty key is refused too.
    table.UpdateKey.clear();
    EXPECT_FALSE(ErrorOf([&] { creator.BuildSql(); }).isEmpty());
}

TEST_F(SqlCreatorTest, UpsertIsTheDialectMerge)
{
    Define("Oracle", {{"ID", ftInteger, ""}, {"NAME", ftString, ""}}, "Upsert");
    table.UpdateKey = "ID";
    // The key parameter appears both in ON and in VALUES; the update sets only the other fields.
    EXPECT_EQ(creator.BuildSql(), "MERGE INTO \"S\".\"T\" USING dual ON (\"ID\"=:p_ID_0)\r\n"
                                  "WHEN MATCHED THEN UPDATE SET \"NAME\"=:p_NAME_0\r\n"
                                  "WHEN NOT MATCHED THEN INSERT (\"ID\",\"NAME\")\r\n"
                                  "VALUES (:p_ID_0,:p_NAME_0)");
    // The delete has no where clause.
    EXPECT_EQ(creator.BuildDeleteSql(), "delete from \"S\".\"T\"");
}

TEST_F(SqlCreatorTest, ScriptTargetsClassifyFromSamplesOrGivenTypes)
{
    table.SetKind("Oracle");
    table.Table = "T";
    table.SetFieldNames({"D", "N", "S"});
    creator.SetTableStruct(&table);
    // With no declared types the two sample rows decide: D holds dates (read as YYYY-MM-DD), N
    // holds 1.5 and 2, and S holds text.
    creator.ReadSourceSampleForToFile({{"2020-01-05", "1.5", "x"}, {"2020-02-06", "2", "y"}});
    creator.Prepare();
    EXPECT_TRUE(creator.IsDateField("D"));
    EXPECT_TRUE(creator.IsNumberField("N"));
    EXPECT_FALSE(creator.IsNumberField("S"));
    EXPECT_EQ(creator.ParamExprs(), QStringList({"to_date(:p_D_0,'YYYY-MM-DD')", ":p_N_0", ":p_S_0"}));
    // Given types override the samples: S becomes a number and N does not.
    creator.SetNumberFields({{"S", ftInteger}, {"N", ftString}});
    creator.Prepare();
    EXPECT_TRUE(creator.IsNumberField("S"));
    EXPECT_FALSE(creator.IsNumberField("N"));
}

TEST_F(SqlCreatorTest, RenderValuesIntoAnOracleScript)
{
    Define("Oracle", {{"ID", ftInteger, ""}, {"NAME", ftString, ""}, {"BORN", ftDateTime, "YYYY-MM-DD"},
                      {"OK", ftBoolean, ""}});
    const QString sql = creator.BuildSql();
    struct Case
    {
        int field;
        QString value;
        QString expectedValues;
    };
    // Each case renders one value into the same unrendered text. "(15)" gives 15 and NaN gives
    // null. The long decimal is kept digit for digit. Quotes are doubled and CR and LF each become
    // a space. Null texts and invalid or null dates become null, sysdate passes as it is, true
    // gives 1 and an empty boolean gives null.
    const QList<Case> cases = {
        {0, "(15)", "15,:p_NAME_0,to_date(:p_BORN_0,'YYYY-MM-DD'),:p_OK_0"},
        {0, "NaN", "null,:p_NAME_0,to_date(:p_BORN_0,'YYYY-MM-DD'),:p_OK_0"},
        {0, "12345678901234567890.123456", "12345678901234567890.123456,:p_NAME_0,to_date(:p_BORN_0,'YYYY-MM-DD'),:p_OK_0"},
        {1, "O'Neil\r\nline", ":p_ID_0,'O''Neil  line',to_date(:p_BORN_0,'YYYY-MM-DD'),:p_OK_0"},
        {1, "NULL", ":p_ID_0,null,to_date(:p_BORN_0,'YYYY-MM-DD'),:p_OK_0"},
        {2, "sysdate", ":p_ID_0,:p_NAME_0,sysdate,:p_OK_0"},
        {2, "1899-12-30", ":p_ID_0,:p_NAME_0,null,:p_OK_0"},
        {2, "n/a", ":p_ID_0,:p_NAME_0,null,:p_OK_0"},
        {2, "2020-01-05", ":p_ID_0,:p_NAME_0,to_date('2020-01-05','YYYY-MM-DD'),:p_OK_0"},
        {3, "true", ":p_ID_0,:p_NAME_0,to_date(:p_BORN_0,'YYYY-MM-DD'),1"},
        {3, "", ":p_ID_0,:p_NAME_0,to_date(:p_BORN_0,'YYYY-MM-DD'),null"},
    };
    for (const Case &c : cases) {
        // Prepare runs again before each case because the number form found in one value otherwise
        // stays with the field (see DeclaredTypesAndNumberForms).
        creator.Prepare();
        const QString rendered = creator.RenderValue(sql, c.field, c.value);
        // Keeps the text after "values (" and chops the closing ") " to leave only the value list.
        EXPECT_EQ(rendered.section("values (", 1).chopped(2), c.expectedValues) << c.value.toStdString();
    }
}

TEST_F(SqlCreatorTest, CommaGroupedNumbersKeepTheirValue)
{
    Define("Oracle", {{"N", ftFloat, ""}});
    const QString sql = creator.BuildSql();
    // The comma grouping is dropped, so 1,234.5 becomes 1234.5.
    EXPECT_TRUE(creator.RenderValue(sql, 0, "1,234.5").contains("values (1234.5)"));
}

TEST_F(SqlCreatorTest, BadNumberOrBooleanTextsRaise)
{
    Define("Oracle", {{"N", ftFloat, ""}, {"B", ftBoolean, ""}});
    const QString sql = creator.BuildSql();
    EXPECT_EQ(ErrorOf([&] { creator.RenderValue(sql, 0, "abc"); }), "'abc' is not a valid floating point value");
    // A boolean text that cannot be read is reported with the integer message.
    EXPECT_EQ(ErrorOf([&] { creator.RenderValue(sql, 1, "maybe"); }), "'maybe' is not a valid integer value");
}

TEST_F(SqlCreatorTest, EveryOccurrenceIsReplacedAndLongerParametersStayIntact)
{
    Define("Oracle", {{"AB", ftString, ""}, {"AB_0X", ftString, ""}}, "Upsert");
    table.UpdateKey = "AB";
    QString sql = creator.BuildSql();
    sql = creator.RenderValue(sql, 1, "second :p_AB_0 text");
    sql = creator.RenderValue(sql, 0, "first");
    // Both MERGE occurrences of p_AB_0 are replaced. The same text inside the earlier literal and
    // the longer p_AB_0X_0 parameters are left alone.
    EXPECT_EQ(sql, "MERGE INTO \"S\".\"T\" USING dual ON (\"AB\"='first')\r\n"
                   "WHEN MATCHED THEN UPDATE SET \"AB_0X\"='second :p_AB_0 text'\r\n"
                   "WHEN NOT MATCHED THEN INSERT (\"AB\",\"AB_0X\")\r\n"
                   "VALUES ('first','second :p_AB_0 text')");
}

TEST_F(SqlCreatorTest, NullIfTextsAreWrittenAsNull)
{
    Define("Oracle", {{"A", ftString, ""}});
    table.NullIfs.SetValue("A", "none");
    const QString sql = creator.BuildSql();
    // The NULLIF text is matched in any case; a field without a rule never matches.
    EXPECT_TRUE(creator.IsNullIf("A", "NONE"));
    EXPECT_FALSE(creator.IsNullIf("B", "none"));
    EXPECT_TRUE(creator.RenderValue(sql, 0, "None").contains("values (null)"));
}

TEST_F(SqlCreatorTest, NullDateTexts)
{
    // Only these exact texts count as null dates: empty, null in either case, N/A in either case,
    // 1899-12-30 and 1900-01-01 with or without midnight, and the all-zero forms shown.
    for (const char *text : {"", "null", "NULL", "N/A", "n/a", "1899-12-30", "1899-12-30 00:00:00", "1900-01-01",
                             "1900-01-01 00:00:00", "0000-00-00 00:00:00.0", "00-00-0000", "0/0/0 0:0:0.0"})
        EXPECT_TRUE(TSqlCreator::IsNullDateText(text)) << text;
    // Near misses are not null dates: the next day, a single space, a trailing space, "nulls", and
    // two fractional zeros.
    for (const char *text : {"1899-12-31", " ", "nil", "nulls", "N/A ", "2020-01-01", "0000-00-00 00:00:00.00"})
        EXPECT_FALSE(TSqlCreator::IsNullDateText(text)) << text;
}

TEST_F(SqlCreatorTest, DeclaredTypesAndNumberForms)
{
    Define("Oracle", {{"A", ftFloat, ""}});
    table.DBTypes.SetValue("A", "CLOB");
    // The declared type is compared case-sensitively.
    EXPECT_TRUE(creator.HasDBType("CLOB"));
    EXPECT_FALSE(creator.HasDBType("clob"));
    creator.Prepare();
    // The capture starts after Prepare, so it counts only what NormalizeNumberValue logs.
    LogCapture log;
    // "12,5" is read with a comma as the decimal sign and gives 12.5. The form is logged once, and
    // "7" later logs nothing new.
    EXPECT_EQ(creator.NormalizeNumberValue(0, "12,5", "DB"), "12.5");
    // The form found in the first value stays for the field.
    EXPECT_EQ(creator.NormalizeNumberValue(0, "7", "DB"), "7");
    EXPECT_TRUE(log.Contains("In TSqlCreator.ParseNumber, A => nfNethedland"));
    EXPECT_EQ(log.messages.filter("ParseNumber").size(), 1);
}

} // namespace
