/*
 * Tests the type conversions between database kinds. The parameterised cases send DB2 column types
 * through TDBFieldTypeMap to Oracle. The table tests check that FieldTypeTables' to-common and
 * from-common tables agree with one shared common vocabulary. Further tests cover the reverse
 * direction, kinds without tables, kind-name spelling, per-kind length limits, old SQL Server
 * versions, whole column lists through MapTypes, and TDataSetFieldTypeMap's field-type table. The
 * expected values follow one chain: source type, then the kind's to-common row, then the target's
 * from-common row, then the length rules of the target.
 */
#include "schema/DBFieldTypeMap.h"
#include "schema/DataSetFieldTypeMap.h"
#include "schema/FieldTypeTables.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One conversion case: the type text handed to the map and the exact text it must return.
struct TypeCase
{
    const char *source;
    const char *expected;
};

// Found by argument lookup in this namespace, so googletest prints a failing parameter as "source
// -> expected" instead of raw bytes.
void PrintTo(const TypeCase &c, std::ostream *os)
{
    *os << c.source << " -> " << c.expected;
}

// A fresh map for each call, so no case sees kinds or settings left by another.
TDBFieldTypeMap Db2ToOracle()
{
    TDBFieldTypeMap map;
    map.SetSourceKind("DB2");
    map.SetDestKind("Oracle");
    return map;
}

// Every row of the DB2 table, bare and with the suffix the dictionary gives,
// through the common vocabulary to Oracle.
class Db2ToOracleTypeTest : public ::testing::TestWithParam<TypeCase>
{
};

// Example: "graphic(10)" hits the DB2 row graphic=nvarchar, then Oracle's nvarchar=nvarchar2, and
// the "(10)" suffix is carried along, giving "nvarchar2(10)".
TEST_P(Db2ToOracleTypeTest, ConvertsThroughTheCommonType)
{
    EXPECT_EQ(Db2ToOracle().ConvertType(GetParam().source), GetParam().expected);
}

// One case per row of the DB2 to-common table. Bare string types get the fallback length 255
// ("character" becomes "char(255)"), while number types get no suffix. "time" goes time=time and
// then time=date.
INSTANTIATE_TEST_SUITE_P(EveryDb2Row, Db2ToOracleTypeTest, ::testing::Values(
    TypeCase{"smallint", "number"},
    TypeCase{"integer", "number"},
    TypeCase{"bigint", "number"},
    TypeCase{"decimal(10,2)", "number(10,2)"},
    TypeCase{"decimal(31,0)", "number(31,0)"},
    TypeCase{"real", "number"},
    TypeCase{"double", "number"},
    TypeCase{"character(10)", "char(10)"},
    TypeCase{"character", "char(255)"},
    TypeCase{"varchar(30)", "varchar2(30)"},
    TypeCase{"varchar", "varchar2(255)"},
    TypeCase{"graphic(10)", "nvarchar2(10)"},
    TypeCase{"vargraphic(100)", "nvarchar2(100)"},
    TypeCase{"date", "date"},
    TypeCase{"time", "date"},
    TypeCase{"timestamp", "timestamp"},
    TypeCase{"blob", "blob"},
    TypeCase{"clob", "clob"},
    TypeCase{"dbclob", "nclob"},
    TypeCase{"long varchar", "nclob"},
    TypeCase{"long vargraphic", "nclob"}));

// Oracle keeps varchar2 up to 2000, and 2001 becomes clob. A length of 0 or a non-numeric length
// falls back to 255, and an empty "(,)" is dropped. "char" is not a DB2 row, so it goes through
// "other" to varchar2 and still keeps its length. "for bit data" goes to raw, or to blob past the
// limit. Leading blanks and upper case in the input make no difference.
INSTANTIATE_TEST_SUITE_P(LengthsAndUnlistedTypes, Db2ToOracleTypeTest, ::testing::Values(
    TypeCase{"varchar(2000)", "varchar2(2000)"},
    TypeCase{"varchar(2001)", "clob"},
    TypeCase{"vargraphic(3000)", "nclob"},
    TypeCase{"graphic(2001)", "nclob"},
    TypeCase{"varchar(0)", "varchar2(255)"},
    TypeCase{"varchar(abc)", "varchar2(255)"},
    TypeCase{"decimal(,)", "number"},
    TypeCase{"char(10)", "varchar2(10)"},
    // Unlisted types whose values can be longer than the fallback length
    // arrive whole: documents as large objects, DECFLOAT as a plain number.
    TypeCase{"xml", "nclob"},
    TypeCase{"decfloat(34)", "number"},
    TypeCase{"decfloat", "number"},
    TypeCase{"char(16) for bit data", "raw(16)"},
    TypeCase{"varchar(2000) for bit data", "raw(2000)"},
    TypeCase{"varchar(2001) for bit data", "blob"},
    TypeCase{"long varchar for bit data", "blob"},
    TypeCase{"varbinary(100)", "raw(100)"},
    TypeCase{"address_t", "clob"},
    TypeCase{"boolean", "varchar2(255)"},
    TypeCase{"char", "varchar2(255)"},
    TypeCase{"  Integer ", "number"},
    // An upper-case type keeps its length instead of falling back to 255.
    TypeCase{"VARCHAR(30)", "varchar2(30)"},
    TypeCase{"VARCHAR(3000)", "clob"},
    TypeCase{"DECIMAL(12,4)", "number(12,4)"}));

// Both lists are sorted before comparing, so only the set of names counts and not their order. An
// empty value would leave a common type with no target type.
TEST(FieldTypeTablesTest, TheCommonVocabularyIsExactlyTheKeysOfEveryFromCommonTable)
{
    // The seven kinds that have both tables. ASSERT_NE ends this test before a missing table is
    // dereferenced.
    for (const char *kind : {"oracle", "db2", "postgres", "sqlite", "mysql", "mssql", "access"}) {
        SCOPED_TRACE(kind);
        const TNameValueList *table = FieldTypeTables::FromCommon(kind);
        ASSERT_NE(table, nullptr);
        QStringList keys = table->Names();
        QStringList vocabulary = FieldTypeTables::CommonTypes();
        keys.sort();
        vocabulary.sort();
        EXPECT_EQ(keys, vocabulary);
        for (int i = 0; i < table->Count(); ++i)
            EXPECT_FALSE(table->ValueAt(i).isEmpty()) << table->Name(i).toStdString();
    }
}

// Every common type that a source row yields must be a key of the from-common tables checked
// above, so the second lookup of the chain always has a row. "dbf" has no to-common table.
TEST(FieldTypeTablesTest, EveryToCommonValueIsACommonType)
{
    for (const char *kind : {"oracle", "db2", "postgres", "sqlite", "mysql", "mssql", "access"}) {
        SCOPED_TRACE(kind);
        const TNameValueList *table = FieldTypeTables::ToCommon(kind);
        ASSERT_NE(table, nullptr);
        for (int i = 0; i < table->Count(); ++i)
            EXPECT_TRUE(FieldTypeTables::CommonTypes().contains(table->ValueAt(i))) << table->ToLines().at(i).toStdString();
    }
    EXPECT_EQ(FieldTypeTables::ToCommon("dbf"), nullptr);
}

// ToLines gives "name=value" in table order, so this also pins the order of the rows.
TEST(FieldTypeTablesTest, CommonToOracleRowByRow)
{
    const TNameValueList *oracle = FieldTypeTables::FromCommon("oracle");
    ASSERT_NE(oracle, nullptr);
    EXPECT_EQ(oracle->ToLines(), QStringList({
        "char=char", "nchar=nchar", "varchar=varchar2", "nvarchar=nvarchar2", "blob=blob", "clob=clob",
        "nclob=nclob", "raw=raw", "bigint=number", "int=number", "bit=number(1)", "xml=nclob", "date=date",
        "time=date", "datetime=date", "timestamp=timestamp", "real=number", "double=number", "decimal=number",
        "float=number", "numeric=number", "money=number", "other=varchar2"}));
}

// The DB2 rows in order. Their names are what the parameterised Db2ToOracle cases above feed in.
TEST(FieldTypeTablesTest, Db2ToCommonRowByRow)
{
    const TNameValueList *db2 = FieldTypeTables::ToCommon("db2");
    ASSERT_NE(db2, nullptr);
    EXPECT_EQ(db2->ToLines(), QStringList({
        "smallint=int", "integer=int", "bigint=bigint", "decimal=decimal", "real=real", "double=double",
        "character=char", "varchar=varchar", "graphic=nvarchar", "vargraphic=nvarchar", "date=date", "time=time",
        "timestamp=timestamp", "blob=blob", "clob=clob", "dbclob=nclob", "long varchar=nclob",
        "long vargraphic=nclob"}));
}

// In this direction, number(10,0) and number(,) both become bigint, number(10,2) keeps its scale
// as decimal, and date becomes timestamp. varchar2(4001) becomes clob because DB2's limit is 4000
// (see LengthLimitsPerTargetKind).
TEST(DBFieldTypeMapTest, TheReverseDirectionOracleToDb2)
{
    TDBFieldTypeMap map;
    map.SetSourceKind("Oracle");
    map.SetDestKind("DB2");
    const QList<TypeCase> cases = {
        {"varchar2(40)", "varchar(40)"},   {"number(10,2)", "decimal(10,2)"}, {"number(10,0)", "bigint"},
        {"number(,)", "bigint"},           {"timestamp(6)", "timestamp"},     {"date", "timestamp"},
        {"nvarchar2(20)", "vargraphic(20)"}, {"varchar2(4001)", "clob"},      {"clob", "clob"},
        {"nclob", "dbclob"},               {"blob", "blob"},                  {"binary_double", "double"},
    };
    for (const TypeCase &c : cases)
        EXPECT_EQ(map.ConvertType(c.source), c.expected) << c.source;
}

// A kind with no table on either side gives an empty type instead of a guess. The stored kind is
// the lower-case form of the name given.
TEST(DBFieldTypeMapTest, KindsWithoutTablesGiveEmptyTypes)
{
    TDBFieldTypeMap map;
    map.SetSourceKind("DB2");
    map.SetDestKind("Informix");
    EXPECT_EQ(map.ConvertType("integer"), "");
    map.SetSourceKind("Informix");
    map.SetDestKind("Oracle");
    EXPECT_EQ(map.ConvertType("integer"), "");
    EXPECT_EQ(map.SourceKind(), "informix");
}

// Display names are reduced to short keys ("PostgreSQL" to "postgres", "Microsoft SQL Server" to
// "mssql"), while SourceKindName keeps the text as it was set. The SQL Server limit turns a length
// of 5000 into "(MAX)".
TEST(DBFieldTypeMapTest, KindNamesAreCanonicalised)
{
    TDBFieldTypeMap map;
    map.SetSourceKind("PostgreSQL");
    map.SetDestKind("Microsoft SQL Server");
    EXPECT_EQ(map.SourceKind(), "postgres");
    EXPECT_EQ(map.DestKind(), "mssql");
    EXPECT_EQ(map.SourceKindName(), "PostgreSQL");
    EXPECT_EQ(map.ConvertType("numeric(,)"), "numeric");
    EXPECT_EQ(map.ConvertType("character varying(5000)"), "varchar(MAX)");
}

// The results here depend on the source kind. From Sqlite, varchar(300) already becomes clob,
// while from DB2 varchar(2000) stays varchar2. From MsSql, decimal(18,0) loses its suffix, while
// DB2's decimal(31,0) keeps it.
TEST(DBFieldTypeMapTest, SourceKindRules)
{
    // One case: source and target kind names, the input type, and the expected output.
    struct Case
    {
        const char *source;
        const char *dest;
        const char *type;
        const char *expected;
    };
    const QList<Case> cases = {
        {"Sqlite", "Oracle", "varchar(300)", "clob"},
        {"Sqlite", "Oracle", "varchar(20)", "varchar2(20)"},
        // The catch-all type of these targets takes no length.
        {"Sqlite", "Postgres", "varchar(20)", "text"},
        {"Sqlite", "Postgres", "varchar(300)", "text"},
        {"DB2", "Postgres", "char(10)", "text"},
        {"DB2", "Sqlite", "char(10)", "text"},
        {"DB2", "Oracle", "char(10)", "varchar2(10)"},
        {"Sqlite", "Oracle", "integer", "number"},
        {"MsSql", "Oracle", "decimal(18,0)", "number"},
        {"MsSql", "Oracle", "decimal(18,2)", "number(18,2)"},
        {"Postgres", "Oracle", "numeric(,)", "number"},
        {"Oracle", "Postgres", "timestamp(6)", "timestamp"},
        {"Oracle", "Postgres", "blob", "bytea"},
        {"Mysql", "Oracle", "varchar(0)", "varchar2(255)"},
    };
    for (const Case &c : cases) {
        TDBFieldTypeMap map;
        map.SetSourceKind(c.source);
        map.SetDestKind(c.dest);
        EXPECT_EQ(map.ConvertType(c.type), c.expected) << c.source << " " << c.type;
    }
}

// AdjustLength applies only the target's limits, so no source kind is set. The limits shown are
// Oracle 2000, DB2 4000, MsSql nvarchar 4000 then MAX, Mysql 21845 then text, and Access 255 then
// longchar. A missing or non-numeric length gives 255, "MAX" is kept, and Access numeric and
// Postgres bytea drop their suffix.
TEST(DBFieldTypeMapTest, LengthLimitsPerTargetKind)
{
    struct Case
    {
        const char *dest;
        const char *type;
        const char *expected;
    };
    const QList<Case> cases = {
        {"Oracle", "varchar2", "varchar2(255)"},  {"Oracle", "nchar", "nchar(255)"},
        {"Oracle", "varchar2(2001)", "clob"},     {"Oracle", "nvarchar2(2001)", "nclob"},
        {"Oracle", "varchar2(x)", "varchar2(255)"}, {"Oracle", "varchar2(MAX)", "varchar2(MAX)"},
        {"DB2", "varchar(4000)", "varchar(4000)"}, {"DB2", "varchar(4001)", "clob"},
        {"MsSql", "nvarchar(4001)", "nvarchar(MAX)"}, {"Mysql", "varchar(21846)", "text"},
        {"Access", "varchar(256)", "longchar"},    {"Access", "numeric(10,2)", "numeric"},
        {"Postgres", "bytea(10)", "bytea"},        {"Oracle", "number(10,2)", "number(10,2)"},
    };
    for (const Case &c : cases) {
        TDBFieldTypeMap map;
        map.SetDestKind(c.dest);
        EXPECT_EQ(map.AdjustLength(c.type), c.expected) << c.dest << " " << c.type;
    }
}

// With server major version 8, types that would get "(MAX)" become the upper-case TEXT, NTEXT and
// IMAGE instead. Setting version 9 on the same map brings back varchar(MAX).
TEST(DBFieldTypeMapTest, OldSqlServerGetsTextTypesForMax)
{
    TDBFieldTypeMap map;
    map.SetSourceKind("DB2");
    map.SetDestKind("MsSql");
    map.SetDestServerMajorVersion(8);
    EXPECT_EQ(map.ConvertType("vargraphic(5000)"), "NTEXT");
    EXPECT_EQ(map.ConvertType("varchar(5000)"), "TEXT");
    EXPECT_EQ(map.ConvertType("blob"), "IMAGE");
    map.SetDestServerMajorVersion(9);
    EXPECT_EQ(map.ConvertType("varchar(5000)"), "varchar(MAX)");
}

// When both kinds are the same, only fix-ups run: "(,)" is dropped, and an empty "()" or a bare
// character gets 255. When the kinds differ, each column gets the full conversion. In every case
// the output keeps the columns' order.
TEST(DBFieldTypeMapTest, MapTypesConvertsBetweenKindsAndFixesUpWithinAKind)
{
    TNameValueList types;
    types.SetValue("ID", "number(,)");
    types.SetValue("NAME", "varchar2(40)");
    TDBFieldTypeMap same;
    same.SetSourceKind("Oracle");
    same.SetDestKind("Oracle");
    EXPECT_EQ(same.MapTypes(types).ToLines(), QStringList({"ID=number", "NAME=varchar2(40)"}));

    TNameValueList db2;
    db2.SetValue("ID", "integer");
    db2.SetValue("NOTE", "varchar(3000)");
    db2.SetValue("ODD", "xml");
    EXPECT_EQ(Db2ToOracle().MapTypes(db2).ToLines(), QStringList({"ID=number", "NOTE=clob", "ODD=nclob"}));

    TNameValueList pg;
    pg.SetValue("A", "numeric(,)");
    pg.SetValue("B", "character varying()");
    pg.SetValue("C", "character");
    TDBFieldTypeMap postgres;
    postgres.SetSourceKind("Postgres");
    postgres.SetDestKind("Postgres");
    EXPECT_EQ(postgres.MapTypes(pg).ToLines(),
              QStringList({"A=numeric", "B=character varying(255)", "C=character(255)"}));
}

// BaseTypeName trims, lower-cases and drops a "(…)" suffix, but keeps "(max)" as part of the name.
// TypeSuffix gives the parenthesised part, or empty text when there is none, including for empty
// input.
TEST(DBFieldTypeMapTest, BaseNameAndSuffix)
{
    EXPECT_EQ(TDBFieldTypeMap::BaseTypeName(" Decimal(10,2) "), "decimal");
    EXPECT_EQ(TDBFieldTypeMap::BaseTypeName("varchar(MAX)"), "varchar(max)");
    EXPECT_EQ(TDBFieldTypeMap::TypeSuffix("decimal(10,2)"), "(10,2)");
    EXPECT_EQ(TDBFieldTypeMap::TypeSuffix("long varchar"), "");
    EXPECT_EQ(TDBFieldTypeMap::TypeSuffix(""), "");
}

// A dataset field-type name, spelled as the map receives it, and the column type expected for it.
struct FieldTypeCase
{
    const char *fieldType;
    const char *expected;
};

// Field types without an Oracle row, and names that are no field type at all, take the "unknown"
// row, varchar2(255).
TEST(DataSetFieldTypeMapTest, OracleTableRowByRow)
{
    TDataSetFieldTypeMap map;
    map.SetKind("Oracle");
    const QList<FieldTypeCase> cases = {
        {"ftInteger", "number"},       {"ftLargeint", "number"},   {"ftBytes", "blob"},
        {"ftBoolean", "number(1)"},    {"ftString", "varchar2(255)"}, {"ftDateTime", "date"},
        {"ftDate", "date"},            {"ftTime", "date"},         {"ftFloat", "number"},
        {"ftBlob", "blob"},            {"ftWideString", "nvarchar2(255)"}, {"ftMemo", "clob"},
        {"ftUnknown", "varchar2(255)"}, {"ftTimeStamp", "timestamp"},
        // Without an entry of their own: the "unknown" type.
        {"ftGuid", "varchar2(255)"},   {"ftFixedChar", "varchar2(255)"}, {"nonsense", "varchar2(255)"},
        // Numbers and large objects keep a type that holds them.
        {"ftSmallint", "number"},      {"ftBCD", "number"},        {"ftFMTBcd", "number"},
        {"ftAutoInc", "number"},       {"ftWideMemo", "nclob"},    {"ftOraClob", "clob"},
        {"ftOraBlob", "blob"},         {"ftVarBytes", "blob"},
    };
    for (const FieldTypeCase &c : cases)
        EXPECT_EQ(map.MapFieldType(c.fieldType), c.expected) << c.fieldType;
}

// With no kind set, or with a kind that has no table, the result is empty text. KindName keeps the
// spelling that was set.
TEST(DataSetFieldTypeMapTest, NoTableMapsToEmptyText)
{
    TDataSetFieldTypeMap map;
    EXPECT_EQ(map.MapFieldType("ftString"), "");
    map.SetKind("Informix");
    EXPECT_EQ(map.MapFieldType("ftString"), "");
    map.SetKind("PostgreSQL");
    EXPECT_EQ(map.MapFieldType("ftWideString"), "varchar(255)");
    EXPECT_EQ(map.KindName(), "PostgreSQL");
}

} // namespace
