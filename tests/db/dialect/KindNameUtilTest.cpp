#include "db/KindNameUtil.h"
#include "db/dialect/DialectTestSupport.h"

namespace {

struct TKindCase
{
    const char *text;
    const char *expected;
};

TEST(KindNameUtilTest, CanonicalKindNameMatchesPartsWithoutCaseFirstRuleWinning)
{
    const TKindCase cases[] = {
        {"PostgreSQL", "Postgres"},
        {"postgres", "Postgres"},
        {"Microsoft SQL SERVER 2019", "MsSql"},
        {"MySQL", "Mysql"},
        {"SQLite", "Sqlite"},
        {"dBase DBF files", "DBF"},
        {"mysql over postgres", "Postgres"},
        {"DB2", "DB2"},
        {"Oracle", "Oracle"},
        {"SqlServer", "SqlServer"}, // no blank: not the "sql server" rule
        {"", ""},
    };
    for (const TKindCase &c : cases)
        EXPECT_EQ(CanonicalKindName(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(KindNameUtilTest, ProviderNameForKindNamesTheConnectionProvider)
{
    const TKindCase cases[] = {
        {"MsSql", "SQL Server"}, {"Mysql", "MySQL"}, {"Postgres", "PostgreSQL"}, {"Sqlite", "SQLite"},
        {"DB2", "DB2"},          {"Oracle", "Oracle"}, {"postgres", "postgres"},
    };
    for (const TKindCase &c : cases)
        EXPECT_EQ(ProviderNameForKind(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(KindNameUtilTest, QualifiedRoleClassNameUsesTheCanonicalKind)
{
    EXPECT_EQ(QualifiedRoleClassName(QStringLiteral("Oracle"), QStringLiteral("TableCreator")),
              QStringLiteral("UOracleTableCreator.TOracleTableCreator"));
    EXPECT_EQ(QualifiedRoleClassName(QStringLiteral("DB2"), QStringLiteral("DBDictionary")),
              QStringLiteral("UDB2DBDictionary.TDB2DBDictionary"));
    EXPECT_EQ(QualifiedRoleClassName(QStringLiteral("PostgreSQL"), QStringLiteral("DBHelper")),
              QStringLiteral("UPostgresDBHelper.TPostgresDBHelper"));
}

} // namespace
