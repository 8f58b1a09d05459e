/*
 * Checks TTableInfoMapper. MapInfo takes ownership of a source TTableInfo and returns a new
 * description under the target schema and table, with types, defaults, keys and indexes adapted
 * from the source kind to the target kind. After mapping, SourceKind and DestKind hold the two
 * kinds in lower case. The static SimplifyDefaultValue reduces dictionary default text to a bare
 * value. Map, which reads the source description itself, is checked for its log line and its error
 * when no dictionary is available.
 */
#include "app/AppException.h"
#include "schema/TableInfoMapper.h"

#include "LogCapture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A DB2 table as the DB2 dictionary describes it.
std::unique_ptr<TTableInfo> Db2Orders()
{
    auto info = std::make_unique<TTableInfo>();
    info->Schema = "SALES";
    info->Table = "ORDERS";
    info->FieldNames = {"ID", "CODE", "NOTE", "AMOUNT", "CREATED", "DOC"};
    const QStringList types = {"integer", "varchar(20)", "clob", "decimal(10,2)", "timestamp", "blob"};
    for (int i = 0; i < info->FieldNames.size(); ++i) {
        info->FieldTypes.SetValue(info->FieldNames[i], types[i]);
        info->NotNull.SetValue(info->FieldNames[i], "0");
        info->PrimaryKey.SetValue(info->FieldNames[i], "0");
        info->Identity.SetValue(info->FieldNames[i], "0");
        info->Uniqueness.SetValue(info->FieldNames[i], "No");
    }
    // An identity column, which the mapper adds to the primary key.
    info->Identity.SetValue("ID", "-1");
    info->Defaults.SetValue("ID", "");
    info->Defaults.SetValue("CODE", "'abc'");
    info->Defaults.SetValue("NOTE", "NULL");
    // Wrapped in parentheses the way some dictionaries report defaults; mapping strips them.
    info->Defaults.SetValue("AMOUNT", "((0))");
    info->Defaults.SetValue("CREATED", "CURRENT TIMESTAMP");
    // A unique index on the single clob column NOTE.
    info->Uniqueness.SetValue("IX_NOTE", "UNIQUE");
    info->IndexColumns.SetValue("IX_NOTE", "NOTE");
    info->Uniqueness.SetValue("IX_CODE", "NON_UNIQUE");
    info->IndexColumns.SetValue("IX_CODE", "CODE");
    info->Uniqueness.SetValue("IX_PAIR", "NON_UNIQUE");
    // A two-column index that includes the clob column.
    info->IndexColumns.SetValue("IX_PAIR", "CODE,NOTE");
    return info;
}

TEST(TableInfoMapperTest, Db2TableBecomesAnOracleDescription)
{
    TTableInfoMapper mapper;
    const auto info = mapper.MapInfo(Db2Orders(), "DB2", "TARGET", "ORDERS_COPY", "Oracle");
    EXPECT_EQ(info->Schema, "TARGET");
    EXPECT_EQ(info->Table, "ORDERS_COPY");
    EXPECT_EQ(info->FieldNames, QStringList({"ID", "CODE", "NOTE", "AMOUNT", "CREATED", "DOC"}));
    // Worked mappings: integer becomes number, varchar(20) becomes varchar2(20), and decimal(10,2)
    // becomes number(10,2).
    EXPECT_EQ(info->FieldTypes.ToLines(), QStringList({"ID=number", "CODE=varchar2(20)", "NOTE=clob",
                                                        "AMOUNT=number(10,2)", "CREATED=timestamp", "DOC=blob"}));
    // Quotes and parentheses are stripped and the NULL default becomes empty. DOC never had a
    // default, so it has no entry.
    EXPECT_EQ(info->Defaults.ToLines(), QStringList({"ID=", "CODE=abc", "NOTE=", "AMOUNT=0",
                                                      "CREATED=CURRENT TIMESTAMP"}));
    EXPECT_EQ(mapper.SourceKind(), "db2");
    EXPECT_EQ(mapper.DestKind(), "oracle");
}

TEST(TableInfoMapperTest, IdentityColumnsJoinThePrimaryKey)
{
    TTableInfoMapper mapper;
    const auto info = mapper.MapInfo(Db2Orders(), "DB2", "", "T", "Oracle");
    EXPECT_TRUE(info->IsPrimaryKey("ID"));
    EXPECT_FALSE(info->IsPrimaryKey("CODE"));
}

TEST(TableInfoMapperTest, IndexesOnASingleLargeObjectColumnAreDroppedForOracle)
{
    TTableInfoMapper mapper;
    auto source = Db2Orders();
    source->PrimaryKey.SetValue("NOTE", "-1");
    const auto info = mapper.MapInfo(std::move(source), "DB2", "", "T", "Oracle");
    EXPECT_FALSE(info->Uniqueness.Contains("IX_NOTE"));
    EXPECT_FALSE(info->IndexColumns.Contains("IX_NOTE"));
    // Dropping the index also clears the key flag, written as the text "false".
    EXPECT_EQ(info->PrimaryKey.Value("NOTE"), "false");
    // Only single-column indexes can match; the others stay, in order.
    EXPECT_EQ(info->IndexColumns.ToLines(), QStringList({"IX_CODE=CODE", "IX_PAIR=CODE,NOTE"}));
    // The indexes that remain keep their uniqueness values.
    EXPECT_EQ(info->Uniqueness.Value("IX_CODE"), "NON_UNIQUE");
}

TEST(TableInfoMapperTest, LargeObjectIndexRulesOfOtherTargets)
{
    struct Case
    {
        const char *dest;
        const char *sourceType;
        bool dropped;
    };
    // For DB2, varchar2 of length 1023 or more loses its single-column index and 1022 keeps it.
    // Clob indexes are dropped for DB2, MsSql, Mysql and Oracle but kept for Postgres, and Mysql
    // also drops blob indexes.
    const QList<Case> cases = {
        {"DB2", "varchar2(1023)", true},  {"DB2", "varchar2(1022)", false}, {"DB2", "clob", true},
        {"MsSql", "clob", true},          {"MsSql", "varchar2(100)", false}, {"Mysql", "clob", true},
        {"Mysql", "blob", true},          {"Postgres", "clob", false},       {"Oracle", "nclob", true},
        {"Oracle", "varchar2(100)", false},
    };
    for (const Case &c : cases) {
        auto source = std::make_unique<TTableInfo>();
        source->FieldNames = {"C"};
        source->FieldTypes.SetValue("C", c.sourceType);
        source->Uniqueness.SetValue("IX", "UNIQUE");
        source->IndexColumns.SetValue("IX", "C");
        TTableInfoMapper mapper;
        const auto info = mapper.MapInfo(std::move(source), "Oracle", "", "T", c.dest);
        // On failure, the mapped type is printed as well.
        EXPECT_EQ(!info->IndexColumns.Contains("IX"), c.dropped) << c.dest << " " << c.sourceType << " -> "
                                                                  << info->FieldTypes.Value("C").toStdString();
    }
}

TEST(TableInfoMapperTest, SimplifyDefaultValue)
{
    // Outer parentheses and quotes go, an N prefix and a :: cast are removed, and doubled quotes
    // are undoubled. A nextval sequence default becomes empty, function calls such as getdate()
    // are kept, and a lone quote is returned unchanged.
    const QList<std::pair<QString, QString>> cases = {
        {"'abc'", "abc"},
        {"((0))", "0"},
        {"(1)", "1"},
        {"'it''s'", "it's"},
        {"N'x'", "x"},
        {"nextval('orders_id_seq'::regclass)", ""},
        {"'2020-01-01'::date", "2020-01-01"},
        {"CURRENT TIMESTAMP", "CURRENT TIMESTAMP"},
        {"getdate()", "getdate()"},
        {"", ""},
        {"'", "'"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(TTableInfoMapper::SimplifyDefaultValue(value), expected) << value.toStdString();
}

TEST(TableInfoMapperTest, NullDefaultsFollowTheTargetType)
{
    auto source = std::make_unique<TTableInfo>();
    source->FieldNames = {"A", "B"};
    source->FieldTypes.SetValue("A", "varchar(10)");
    source->FieldTypes.SetValue("B", "integer");
    source->Defaults.SetValue("A", "null");
    source->Defaults.SetValue("B", "NULL");
    TTableInfoMapper toDb2;
    // MapInfo consumes its argument, so a copy is mapped here and the original is kept for the
    // second mapping.
    const auto db2 = toDb2.MapInfo(std::make_unique<TTableInfo>(*source), "Oracle", "", "T", "DB2");
    // "integer" contains "int": the NULL default becomes 0.
    EXPECT_EQ(db2->Defaults.ToLines(), QStringList({"A=", "B=0"}));
    TTableInfoMapper sameKind;
    const auto same = sameKind.MapInfo(std::move(source), "DB2", "", "T", "DB2");
    // When source and target kind match, NULL defaults stay verbatim, case included.
    EXPECT_EQ(same->Defaults.ToLines(), QStringList({"A=null", "B=NULL"}));
}

TEST(TableInfoMapperTest, SourceKindDefaultRules)
{
    struct Case
    {
        const char *source;
        const char *type;
        const char *value;
        const char *expected;
    };
    // Mysql bit literals b'1' and b'0' become 1 and 0, and a double-quoted number loses its
    // quotes. A Postgres non-literal default on an integer becomes empty. Sqlite booleans become 1
    // or 0.
    const QList<Case> cases = {
        {"Mysql", "bit", "b'1'", "1"},          {"Mysql", "bit", "b'0'", "0"},
        {"Mysql", "int", "\"5\"", "5"},         {"Postgres", "integer", "seq_x", ""},
        {"Sqlite", "boolean", "TRUE", "1"},     {"Sqlite", "boolean", "0", "0"},
    };
    for (const Case &c : cases) {
        auto source = std::make_unique<TTableInfo>();
        source->FieldNames = {"C"};
        source->FieldTypes.SetValue("C", c.type);
        source->Defaults.SetValue("C", c.value);
        TTableInfoMapper mapper;
        const auto info = mapper.MapInfo(std::move(source), c.source, "", "T", "Oracle");
        EXPECT_EQ(info->Defaults.Value("C"), c.expected) << c.source << " " << c.value;
    }
}

TEST(TableInfoMapperTest, TargetTypeAdjustments)
{
    auto source = std::make_unique<TTableInfo>();
    source->FieldNames = {"BIG", "ID"};
    source->FieldTypes.SetValue("BIG", "number(38,4)");
    source->FieldTypes.SetValue("ID", "number(10,0)");
    TTableInfoMapper mapper;
    const auto db2 = mapper.MapInfo(std::move(source), "Oracle", "", "T", "DB2");
    // For DB2, number(38,4) becomes double and number(10,0) becomes bigint.
    EXPECT_EQ(db2->FieldTypes.Value("BIG"), "double");
    EXPECT_EQ(db2->FieldTypes.Value("ID"), "bigint");
}

TEST(TableInfoMapperTest, MapWithoutDictionaryIsAClearError)
{
    TTableInfoMapper mapper;
    LogCapture log;
    try {
        // The arguments are source kind, source schema, target table, target schema, target kind
        // and source table, as the log line below confirms.
        mapper.Map("DB2", "SALES", "COPY", "TARGET", "Oracle", "ORDERS");
        FAIL() << "no error";
    } catch (const AppException &error) {
        EXPECT_TRUE(error.message().contains("SALES.ORDERS"));
    }
    // The log line is written before the lookup fails.
    EXPECT_TRUE(log.Contains("TTableInfoMapper.Map: DB2 SALES.ORDERS to Oracle TARGET.COPY"));
}

} // namespace
