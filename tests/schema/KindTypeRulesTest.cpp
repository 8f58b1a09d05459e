/*
 * Defines a test-only rules class for a "Firebird" kind and registers it under a qualified class
 * name in SetUp, then unregisters it in TearDown. With only that registration, the tests check
 * that TDBFieldTypeMap, TDataSetFieldTypeMap and TTableInfoMapper find these rules by kind name in
 * any letter case and use their tables and length and index rules. A second test checks that
 * TKindTypeRules::ForKind returns rules for eight shipped kinds and null for an unknown or empty
 * name.
 */
#include "app/RttiUtil.h"
#include "schema/DBFieldTypeMap.h"
#include "schema/DataSetFieldTypeMap.h"
#include "schema/FieldTypeTables.h"
#include "schema/KindTypeRules.h"
#include "schema/TableInfoMapper.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A kind the program does not ship: its tables and one rule of each side,
// brought in by registering a class and nothing else.
class TFirebirdTypeRules : public TKindTypeRules
{
public:
    // Each table is a function-local static, built on first call, so the returned pointer stays
    // valid after the call.
    const TNameValueList *ToCommonTable() const override
    {
        static const TNameValueList table = FieldTypeTables::MakeTable({{"integer", "int"}, {"blob sub_type text", "clob"}});
        return &table;
    }
    const TNameValueList *FromCommonTable() const override
    {
        static const TNameValueList table = FieldTypeTables::MakeTable(
            {{"int", "integer"}, {"varchar", "varchar"}, {"clob", "blob sub_type text"}, {"other", "varchar"}});
        return &table;
    }
    const TNameValueList *DataSetTypeTable() const override
    {
        static const TNameValueList table = FieldTypeTables::MakeTable({{"integer", "integer"}, {"unknown", "varchar(100)"}});
        return &table;
    }
    // Example: DB2 "varchar(40000)" becomes common varchar, then Firebird varchar; 40000 > 32765
    // gives "blob sub_type text", while "varchar(40)" comes back unchanged.
    QString FitLength(const QString &type, int length, bool hasLength) const override
    {
        return hasLength && length > 32765 ? QStringLiteral("blob sub_type text") : type;
    }
    // The mapper drops an index whose column type starts with "blob". Here that is IX_NOTE, since
    // NOTE maps to "blob sub_type text".
    bool IsLargeObjectIndexType(const QString &type) const override { return type.startsWith(QLatin1String("blob")); }
};

class KindTypeRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Unregistered in TearDown, so tests that run later see Firebird as a kind without rules
        // again.
        TRttiUtil::RegisterType<TFirebirdTypeRules>(QStringLiteral("UFirebirdTypeRules.TFirebirdTypeRules"));
    }
    void TearDown() override { TRttiUtil::Unregister(QStringLiteral("UFirebirdTypeRules.TFirebirdTypeRules")); }
};

TEST_F(KindTypeRulesTest, ANewKindMapsByItsRegisteredClassAlone)
{
    TDBFieldTypeMap toFirebird;
    toFirebird.SetSourceKind(QStringLiteral("DB2"));
    toFirebird.SetDestKind(QStringLiteral("Firebird"));
    EXPECT_EQ(toFirebird.ConvertType(QStringLiteral("integer")), "integer");
    EXPECT_EQ(toFirebird.ConvertType(QStringLiteral("varchar(40000)")), "blob sub_type text");
    EXPECT_EQ(toFirebird.ConvertType(QStringLiteral("varchar(40)")), "varchar(40)");

    TDBFieldTypeMap fromFirebird;
    fromFirebird.SetSourceKind(QStringLiteral("firebird"));
    fromFirebird.SetDestKind(QStringLiteral("Oracle"));
    EXPECT_EQ(fromFirebird.ConvertType(QStringLiteral("blob sub_type text")), "clob");

    TDataSetFieldTypeMap dataSet;
    dataSet.SetKind(QStringLiteral("FIREBIRD"));
    // ftGuid has no row of its own, so it takes the "unknown" row, varchar(100).
    EXPECT_EQ(dataSet.MapFieldType(QStringLiteral("ftInteger")), "integer");
    EXPECT_EQ(dataSet.MapFieldType(QStringLiteral("ftGuid")), "varchar(100)");

    auto info = std::make_unique<TTableInfo>();
    info->FieldNames = {"ID", "NOTE"};
    info->FieldTypes.SetValue("ID", "integer");
    info->FieldTypes.SetValue("NOTE", "clob");
    info->IndexColumns.SetValue("IX_NOTE", "NOTE");
    info->Uniqueness.SetValue("IX_NOTE", "NON_UNIQUE");
    TTableInfoMapper mapper;
    info = mapper.MapInfo(std::move(info), QStringLiteral("DB2"), QString(), QStringLiteral("T"), QStringLiteral("Firebird"));
    EXPECT_EQ(info->FieldTypes.ToLines(), QStringList({"ID=integer", "NOTE=blob sub_type text"}));
    EXPECT_TRUE(info->IndexColumns.ToLines().isEmpty()) << "the kind's large-object rule drops the index";
}

TEST_F(KindTypeRulesTest, EveryShippedKindHasItsRulesAndAnUnknownKindNone)
{
    // Only these eight names are checked. Informix and an empty name get no rules, and the map
    // then returns empty text.
    for (const char *kind : {"DB2", "Oracle", "PostgreSQL", "SQLite", "MySQL", "SQL Server", "Access", "DBF"})
        EXPECT_NE(TKindTypeRules::ForKind(QString::fromLatin1(kind)), nullptr) << kind;
    EXPECT_EQ(TKindTypeRules::ForKind(QStringLiteral("Informix")), nullptr);
    EXPECT_EQ(TKindTypeRules::ForKind(QString()), nullptr);
    TDBFieldTypeMap map;
    map.SetSourceKind(QStringLiteral("Informix"));
    map.SetDestKind(QStringLiteral("Oracle"));
    EXPECT_EQ(map.ConvertType(QStringLiteral("integer")), QString());
}

} // namespace
