/*
 * Tests the mapping between free-form kind texts, canonical kind names, connection provider names
 * and role class names. CanonicalKindName matches parts of the text without regard to case, the
 * first matching rule wins, and text that matches no rule comes back unchanged. A registered
 * provider name adds a mapping in both directions, but the built-in rules are still checked before
 * it.
 */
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
    // "mysql over postgres" gives Postgres, so the Postgres rule is tried before the Mysql one.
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
    // Only canonical spellings are mapped: the lower-case "postgres" comes back unchanged, and so
    // do DB2 and Oracle.
    const TKindCase cases[] = {
        {"MsSql", "SQL Server"}, {"Mysql", "MySQL"}, {"Postgres", "PostgreSQL"}, {"Sqlite", "SQLite"},
        {"DB2", "DB2"},          {"Oracle", "Oracle"}, {"postgres", "postgres"},
    };
    for (const TKindCase &c : cases)
        EXPECT_EQ(ProviderNameForKind(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(KindNameUtilTest, QualifiedRoleClassNameUsesTheCanonicalKind)
{
    // The class name is "U" + canonical kind + role, a dot, then "T" + canonical kind + role;
    // PostgreSQL is canonicalised to Postgres first.
    EXPECT_EQ(QualifiedRoleClassName(QStringLiteral("Oracle"), QStringLiteral("TableCreator")),
              QStringLiteral("UOracleTableCreator.TOracleTableCreator"));
    EXPECT_EQ(QualifiedRoleClassName(QStringLiteral("DB2"), QStringLiteral("DBDictionary")),
              QStringLiteral("UDB2DBDictionary.TDB2DBDictionary"));
    EXPECT_EQ(QualifiedRoleClassName(QStringLiteral("PostgreSQL"), QStringLiteral("DBHelper")),
              QStringLiteral("UPostgresDBHelper.TPostgresDBHelper"));
}

// A kind whose provider name is not spelt as its classes are names it from
// its own registration file; the built-in rules still win.
TEST(KindNameUtilTest, AKindsRegisteredProviderNameMapsBothWays)
{
    // This registration affects every later call in this test.
    RegisterKindProviderName(QStringLiteral("SqlAnywhere"), QStringLiteral("SQL Anywhere"));
    // "Anywhere" alone matches no rule and comes back unchanged. When PostgreSQL also appears in
    // the text, the built-in Postgres rule still wins.
    const TKindCase canonical[] = {
        {"SQL Anywhere", "SqlAnywhere"},
        {"sql anywhere 17", "SqlAnywhere"},
        {"SqlAnywhere", "SqlAnywhere"},
        {"SQL Anywhere over PostgreSQL", "Postgres"},
        {"Anywhere", "Anywhere"},
    };
    for (const TKindCase &c : canonical)
        EXPECT_EQ(CanonicalKindName(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_EQ(ProviderNameForKind(QStringLiteral("SqlAnywhere")), QStringLiteral("SQL Anywhere"));
    EXPECT_EQ(ProviderNameForKind(QStringLiteral("Postgres")), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(QualifiedRoleClassName(QStringLiteral("SQL Anywhere"), QStringLiteral("DBHelper")),
              QStringLiteral("USqlAnywhereDBHelper.TSqlAnywhereDBHelper"));
}

} // namespace
