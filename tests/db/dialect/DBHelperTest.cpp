/*
 * Tests the database helpers that callers obtain by kind name. It checks the defaults of the base
 * TDBHelper, runs the shared quoting, escaping and MERGE argument checks against both DB2 and
 * Oracle as one parameterised suite, and checks each dialect's MERGE layout, row limiting and
 * string-to-date function names. MERGE statements are compared as whole texts joined by CRLF, so
 * any change in spacing, line order or separators fails a test. Errors arrive as AppException, and
 * their messages are compared exactly.
 */
#include "app/AppException.h"
#include "db/DBHelper.h"
#include "db/db2/DB2DBHelper.h"
#include "db/dialect/DialectTestSupport.h"
#include "db/oracle/OracleDBHelper.h"

// A kind that declares string-to-date support but forgot to name the
// function; at namespace scope so that its class name reads plainly.
class TForgetfulDBHelper : public TDBHelper
{
public:
    // Declaring support without overriding GetStringToDateFunction makes the base implementation
    // raise, naming this class in the message.
    bool HasStringToDateFunction() const override { return true; }
};

class TNoDateFunctionDBHelper : public TDBHelper
{
public:
    // With support declared false, the base returns an empty function name. This class also
    // exposes the other base defaults that are tested below.
    bool HasStringToDateFunction() const override { return false; }
};

namespace {

// Values are ready-made SQL literals, with strings carrying their own quotes; the value at index i
// belongs to the field at index i.
const QStringList kFields = {QStringLiteral("ID"), QStringLiteral("NAME")};
const QStringList kValues = {QStringLiteral("1"), QStringLiteral("'Ann'")};

// Both kinds quote the same way; each case runs against both helpers as
// created by name, the way every caller gets them.
class QuotingTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // Registration must come first, because CreateForKind looks up the helper class by its
        // name.
        RegisterDialectClasses();
        Helper = TDBHelper::CreateForKind(QString::fromUtf8(GetParam()));
    }
    std::unique_ptr<TDBHelper> Helper;
};

TEST_P(QuotingTest, QuoteNameWrapsPlainNamesAndKeepsQuotedOnes)
{
    const struct
    {
        const char *name;
        const char *expected;
    } cases[] = {
        {"ORDERS", "\"ORDERS\""},
        {"Order Lines", "\"Order Lines\""},
        {"\"Already Quoted\"", "\"Already Quoted\""},
        {"\"APP\".\"ORDERS\"", "\"APP\".\"ORDERS\""},
        {"APP.\"Orders\"", "APP.\"Orders\""},
        {"\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        // A quote inside a name that is not a quoted identifier must not
        // end the identifier early.
        {"a\"b", "\"a\"\"b\""},
        {"\"open", "\"\"\"open\""},
        {"x\"; drop table t; --", "\"x\"\"; drop table t; --\""},
        {"", "\"\""},
    };
    // A name that is already a quoted identifier, or a dotted chain such as APP."Orders", is kept
    // as it is. Any other name is wrapped in double quotes with each inner quote doubled, e.g. a"b
    // becomes "a""b" and the unbalanced "open becomes """open". An empty name gives "".
    for (const auto &c : cases)
        EXPECT_EQ(Helper->QuoteName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

TEST_P(QuotingTest, QualifiedNameTrimsAndDropsABlankSchema)
{
    // Schema and table are trimmed before quoting. An empty or all-blank schema leaves only the
    // quoted table name.
    EXPECT_EQ(Helper->QualifiedName(QStringLiteral(" APP "), QStringLiteral(" ORDERS ")),
              QStringLiteral("\"APP\".\"ORDERS\""));
    EXPECT_EQ(Helper->QualifiedName(QString(), QStringLiteral("ORDERS")), QStringLiteral("\"ORDERS\""));
    EXPECT_EQ(Helper->QualifiedName(QStringLiteral("   "), QStringLiteral("ORDERS")), QStringLiteral("\"ORDERS\""));
    // Each name follows the QuoteName rules, so "b" stays as it is, and the names are joined by
    // commas with no spaces.
    EXPECT_EQ(Helper->JoinQuoted({QStringLiteral("A"), QStringLiteral("\"b\""), QStringLiteral("C D")}),
              QStringLiteral("\"A\",\"b\",\"C D\""));
}

TEST_P(QuotingTest, EscapeStringDoublesSingleQuotesOnly)
{
    // Only single quotes are doubled. Double quotes, backslashes and percent signs pass through
    // untouched.
    EXPECT_EQ(Helper->EscapeString(QStringLiteral("O'Brien's \"pub\" \\ 100%")),
              QStringLiteral("O''Brien''s \"pub\" \\ 100%"));
    EXPECT_EQ(Helper->EscapeString(QStringLiteral("''")), QStringLiteral("''''"));
    EXPECT_EQ(Helper->EscapeString(QString()), QString());
}

TEST_P(QuotingTest, SharedAnswers)
{
    // These answers are the same for both kinds: transactions with a commit every 1000 rows, and
    // parameters written as :name whatever the type name.
    EXPECT_TRUE(Helper->UseTransactions());
    EXPECT_EQ(Helper->GetCommitInterval(), 1000);
    EXPECT_EQ(Helper->GetParamExpr(QStringLiteral("P1"), QStringLiteral("varchar")), QStringLiteral(":P1"));
    EXPECT_EQ(Helper->GetBlobParamExpr(QStringLiteral("P2"), QStringLiteral("blob")), QStringLiteral(":P2"));
    EXPECT_TRUE(Helper->HasStringToDateFunction());
}

TEST_P(QuotingTest, MergeRefusesArgumentsThatCannotMakeAValidStatement)
{
    const QString schema = QStringLiteral("APP");
    const QString table = QStringLiteral("T");
    try {
        // CODE is not in kFields, so the builder must refuse, and the message quotes the key.
        Helper->BuildMergeStatement(schema, table, kValues, kFields, QStringLiteral("CODE"));
        FAIL() << "a key outside the fields was accepted";
    } catch (const AppException &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Can not build a MERGE statement: key field \"CODE\" is not among the fields"));
    }
    try {
        // One value for two fields is refused, and the message gives both counts.
        Helper->BuildMergeStatement(schema, table, {QStringLiteral("1")}, kFields, QStringLiteral("ID"));
        FAIL() << "fewer values than fields were accepted";
    } catch (const AppException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Can not build a MERGE statement: 2 fields but 1 values"));
    }
    // With no fields at all, the key ID cannot be among them, so this call is refused as well.
    EXPECT_THROW(Helper->BuildMergeStatement(schema, table, {}, {}, QStringLiteral("ID")), AppException);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, QuotingTest, ::testing::Values("DB2", "Oracle"));

TEST(DBHelperTest, CreateForKindFindsTheKindByProviderName)
{
    RegisterDialectClasses();
    EXPECT_NE(dynamic_cast<TDB2DBHelper *>(TDBHelper::CreateForKind(QStringLiteral("DB2")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TOracleDBHelper *>(TDBHelper::CreateForKind(QStringLiteral("Oracle")).get()), nullptr);
    try {
        TDBHelper::CreateForKind(QStringLiteral("Informix"));
        FAIL() << "an unknown kind produced a helper";
    } catch (const AppException &error) {
        // The message shows the class looked up for the kind: "U" + kind + "DBHelper", a dot, then
        // "T" + kind + "DBHelper".
        EXPECT_EQ(error.message(), QStringLiteral("Can not find class type: UInformixDBHelper.TInformixDBHelper"));
    }
}

TEST(DBHelperTest, GenericStringToDateFunctionDemandsAnOverrideOnlyWhenDeclared)
{
    try {
        TForgetfulDBHelper().GetStringToDateFunction(ftDate);
        FAIL() << "no error for a kind that declares a function without naming it";
    } catch (const AppException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Class: TForgetfulDBHelper Should implement GetStringToDateFunction"));
    }
    EXPECT_EQ(TNoDateFunctionDBHelper().GetStringToDateFunction(ftDate), QString());
    // The base defaults do nothing dialect-specific: names come back unquoted, LimitRows returns
    // the SQL without any limit, and the test query and current-time expression are empty.
    EXPECT_EQ(TNoDateFunctionDBHelper().QuoteName(QStringLiteral("a b")), QStringLiteral("a b"));
    EXPECT_EQ(TNoDateFunctionDBHelper().LimitRows(QStringLiteral("select 1"), 5), QStringLiteral("select 1"));
    EXPECT_EQ(TNoDateFunctionDBHelper().GetTestQuery(), QString());
    EXPECT_EQ(TNoDateFunctionDBHelper().GetCurrentTimeExpr(), QString());
}

TEST(DB2DBHelperTest, MergeLayoutLineByLine)
{
    // DB2 merges from a one-row VALUES source aliased merge and matches it to tab on the key. Its
    // UPDATE sets every field, the key included.
    const QString merge =
        TDB2DBHelper().BuildMergeStatement(QStringLiteral("APP"), QStringLiteral("PEOPLE"), kValues, kFields,
                                           QStringLiteral("ID"));
    const QStringList expected = {
        "MERGE INTO \"APP\".\"PEOPLE\" AS tab",
        "USING (VALUES",
        "\t(1,'Ann')",
        ") AS merge (\"ID\",\"NAME\")",
        "ON tab.\"ID\" = merge.\"ID\"",
        "WHEN MATCHED THEN",
        "\tUPDATE SET tab.\"ID\"=merge.\"ID\",tab.\"NAME\"=merge.\"NAME\"",
        "WHEN NOT MATCHED THEN",
        "\tINSERT (\"ID\",\"NAME\")",
        "\tVALUES (merge.\"ID\",merge.\"NAME\")",
    };
    EXPECT_EQ(merge, expected.join(QStringLiteral("\r\n")));
}

TEST(DB2DBHelperTest, MergeWithoutSchemaAndWithTheKeyLast)
{
    const QString merge = TDB2DBHelper().BuildMergeStatement(
        QString(), QStringLiteral("T"), {QStringLiteral("'x'"), QStringLiteral("7")},
        {QStringLiteral("NAME"), QStringLiteral("ID")}, QStringLiteral("ID"));
    const QStringList lines = merge.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("MERGE INTO \"T\" AS tab"));
    EXPECT_EQ(lines[4], QStringLiteral("ON tab.\"ID\" = merge.\"ID\""));
    EXPECT_EQ(lines[6], QStringLiteral("\tUPDATE SET tab.\"NAME\"=merge.\"NAME\",tab.\"ID\"=merge.\"ID\""));
}

TEST(DB2DBHelperTest, DialectTexts)
{
    const TDB2DBHelper helper;
    // DB2 appends "fetch first N rows only" even after ORDER BY, without wrapping the query.
    EXPECT_EQ(helper.LimitRows(QStringLiteral("select * from t order by a"), 25),
              QStringLiteral("select * from t order by a fetch first 25 rows only"));
    EXPECT_EQ(helper.GetTestQuery(), QStringLiteral("select current time from (values 1) as test"));
    // DB2 has a test query that uses current time, yet its current-time expression is empty.
    EXPECT_EQ(helper.GetCurrentTimeExpr(), QString());
    // Every listed type, ftString included, maps to the same function.
    for (TFieldType type : {ftDate, ftTime, ftDateTime, ftTimeStamp, ftTimeStampOffset, ftString})
        EXPECT_EQ(helper.GetStringToDateFunction(type), QStringLiteral("TIMESTAMP_FORMAT")) << FieldTypeName(type).toStdString();
}

TEST(OracleDBHelperTest, MergeLayoutLineByLine)
{
    // Oracle merges against dual and compares the key with its literal value in ON. UPDATE lists
    // only non-key fields, while INSERT lists all of them.
    const QString merge = TOracleDBHelper().BuildMergeStatement(QStringLiteral("SCOTT"), QStringLiteral("PEOPLE"),
                                                                kValues, kFields, QStringLiteral("ID"));
    const QStringList expected = {
        "MERGE INTO \"SCOTT\".\"PEOPLE\" USING dual ON (\"ID\"=1)",
        "WHEN MATCHED THEN UPDATE SET \"NAME\"='Ann'",
        "WHEN NOT MATCHED THEN INSERT (\"ID\",\"NAME\")",
        "VALUES (1,'Ann')",
    };
    EXPECT_EQ(merge, expected.join(QStringLiteral("\r\n")));
}

TEST(OracleDBHelperTest, MergeWithTheKeyLastHasNoTrailingComma)
{
    // With the key last, the UPDATE list ends at NOTE, so no comma is left behind by the skipped
    // key.
    const QString merge = TOracleDBHelper().BuildMergeStatement(
        QString(), QStringLiteral("T"), {QStringLiteral("'Ann'"), QStringLiteral("NULL"), QStringLiteral("3")},
        {QStringLiteral("NAME"), QStringLiteral("NOTE"), QStringLiteral("ID")}, QStringLiteral("ID"));
    const QStringList expected = {
        "MERGE INTO \"T\" USING dual ON (\"ID\"=3)",
        "WHEN MATCHED THEN UPDATE SET \"NAME\"='Ann',\"NOTE\"=NULL",
        "WHEN NOT MATCHED THEN INSERT (\"NAME\",\"NOTE\",\"ID\")",
        "VALUES ('Ann',NULL,3)",
    };
    EXPECT_EQ(merge, expected.join(QStringLiteral("\r\n")));
}

TEST(OracleDBHelperTest, MergeOfAKeyOnlyTableHasNoEmptyUpdate)
{
    // When the key is the only field, the whole WHEN MATCHED clause is left out, because an UPDATE
    // SET with no columns would not be valid SQL. The statement is then three lines long.
    const QString merge = TOracleDBHelper().BuildMergeStatement(QString(), QStringLiteral("KEYS"), {QStringLiteral("5")},
                                                                {QStringLiteral("ID")}, QStringLiteral("ID"));
    const QStringList expected = {
        "MERGE INTO \"KEYS\" USING dual ON (\"ID\"=5)",
        "WHEN NOT MATCHED THEN INSERT (\"ID\")",
        "VALUES (5)",
    };
    EXPECT_EQ(merge, expected.join(QStringLiteral("\r\n")));
}

TEST(OracleDBHelperTest, LimitRowsAppendsToSimpleQueriesAndWrapsTheRest)
{
    const struct
    {
        const char *sql;
        const char *expected;
    } cases[] = {
        {"select * from t", "select * from t where ROWNUM <= 100"},
        {"select * from t where a = 1", "select * from t where a = 1 and ROWNUM <= 100"},
        {"SELECT * FROM T WHERE A = 1", "SELECT * FROM T WHERE A = 1 and ROWNUM <= 100"},
        {"select somewhere from t", "select somewhere from t where ROWNUM <= 100"},
        // An appended condition would bind to one OR operand, follow ORDER
        // BY, or land inside a subquery's scope: these are wrapped.
        {"select * from t where a = 1 or b = 2", "select * from (select * from t where a = 1 or b = 2) where ROWNUM <= 100"},
        {"select * from t order by a", "select * from (select * from t order by a) where ROWNUM <= 100"},
        {"select * from (select * from t where x = 1) s", "select * from (select * from (select * from t where x = 1) s) where ROWNUM <= 100"},
        {"select a from t union select a from u", "select * from (select a from t union select a from u) where ROWNUM <= 100"},
    };
    const TOracleDBHelper helper;
    // A single-table query gets "where ROWNUM <= N", or "and ROWNUM <= N" after an existing WHERE,
    // matched without regard to case and only as a whole word, so "somewhere" is no WHERE. A query
    // with OR, ORDER BY, a subquery or UNION is wrapped in an outer select instead.
    for (const auto &c : cases)
        EXPECT_EQ(helper.LimitRows(QString::fromUtf8(c.sql), 100), QString::fromUtf8(c.expected)) << c.sql;
}

TEST(OracleDBHelperTest, StringToDateFunctionByFieldType)
{
    const struct
    {
        TFieldType type;
        const char *expected;
    } cases[] = {
        {ftDate, "to_date"},          {ftTime, "to_date"},         {ftDateTime, "to_date"},
        {ftTimeStamp, "to_timestamp"}, {ftTimeStampOffset, "to_timestamp_tz"}, {ftString, ""},
        {ftInteger, ""},              {ftOraTimeStamp, ""},
    };
    const TOracleDBHelper helper;
    for (const auto &c : cases)
        EXPECT_EQ(helper.GetStringToDateFunction(c.type), QString::fromUtf8(c.expected))
            << FieldTypeName(c.type).toStdString();
}

TEST(OracleDBHelperTest, DialectTextsAndRecordCountSupport)
{
    const TOracleDBHelper helper;
    EXPECT_EQ(helper.GetTestQuery(), QStringLiteral("select sysdate from dual"));
    EXPECT_EQ(helper.GetCurrentTimeExpr(), QStringLiteral("sysdate"));
    // With a null connection, the answer comes from the query text alone.
    EXPECT_TRUE(helper.SupportsRecordCountQuery(nullptr, QStringLiteral("select * from sales")));
    EXPECT_FALSE(helper.SupportsRecordCountQuery(nullptr, QStringLiteral("select * from sales PIVOT (sum(x) for y in (1))")));
    EXPECT_FALSE(helper.SupportsRecordCountQuery(nullptr, QStringLiteral("select * from s unpivot (v for k in (a, b))")));
    // Only the word counts, not a name that contains it.
    EXPECT_TRUE(helper.SupportsRecordCountQuery(nullptr, QStringLiteral("select pivot_id from s")));
}

} // namespace
