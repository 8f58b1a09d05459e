/*
 * Checks that TSqliteDeclaredType::parse turns a SQLite column declaration into a field type, a
 * lowercase base name, a length and a scale. Each declaration is parsed twice, with the wide flag
 * off and on, and checked against one table row.
 */
#include "db/access/sqlite/SqliteDeclaredType.h"

#include <gtest/gtest.h>

namespace {

// narrow and wide are the types expected with the second parse argument false and true; -1 in
// length or scale means the declaration gave none.
struct TDeclaredCase
{
    const char *declaration;
    TFieldType narrow;
    TFieldType wide;
    const char *baseName;
    int length;
    int scale;
};

// The wide flag changes only character types: ftString, ftMemo and ftFixedChar become their wide
// forms. "INT" gives ftInteger while "integer" gives ftLargeint, and names come back lowercased. A
// varchar without a length, an empty declaration and "varchar(max)" all give a memo; "(max)" stays
// in the base name with no length. Spaces inside the parentheses are allowed.
const TDeclaredCase DeclaredCases[] = {
    {"integer", ftLargeint, ftLargeint, "integer", -1, -1},
    {"INT", ftInteger, ftInteger, "int", -1, -1},
    {"bigint", ftLargeint, ftLargeint, "bigint", -1, -1},
    {"unsigned big int", ftLargeint, ftLargeint, "unsigned big int", -1, -1},
    {"smallint", ftSmallint, ftSmallint, "smallint", -1, -1},
    {"varchar(40)", ftString, ftWideString, "varchar", 40, -1},
    {"NVARCHAR ( 12 )", ftString, ftWideString, "nvarchar", 12, -1},
    {"varchar", ftMemo, ftWideMemo, "varchar", -1, -1},
    {"character(5)", ftFixedChar, ftFixedWideChar, "character", 5, -1},
    {"text", ftMemo, ftWideMemo, "text", -1, -1},
    {"clob", ftMemo, ftWideMemo, "clob", -1, -1},
    {"", ftMemo, ftWideMemo, "", -1, -1},
    {"json", ftMemo, ftWideMemo, "json", -1, -1},
    {"numeric(12,2)", ftBCD, ftBCD, "numeric", 12, 2},
    {"decimal(10)", ftBCD, ftBCD, "decimal", 10, -1},
    {"double precision", ftFloat, ftFloat, "double precision", -1, -1},
    {"real", ftFloat, ftFloat, "real", -1, -1},
    {"float", ftFloat, ftFloat, "float", -1, -1},
    {"boolean", ftBoolean, ftBoolean, "boolean", -1, -1},
    {"date", ftDate, ftDate, "date", -1, -1},
    {"time", ftTime, ftTime, "time", -1, -1},
    {"datetime", ftDateTime, ftDateTime, "datetime", -1, -1},
    {"timestamp", ftTimeStamp, ftTimeStamp, "timestamp", -1, -1},
    {"timestamp(6)", ftTimeStamp, ftTimeStamp, "timestamp", 6, -1},
    {"timestamp with time zone", ftTimeStampOffset, ftTimeStampOffset, "timestamp with time zone", -1, -1},
    {"blob", ftBlob, ftBlob, "blob", -1, -1},
    {"varbinary(16)", ftVarBytes, ftVarBytes, "varbinary", 16, -1},
    {"binary(4)", ftBytes, ftBytes, "binary", 4, -1},
    {"varchar(max)", ftMemo, ftWideMemo, "varchar(max)", -1, -1},
};

TEST(SqliteDeclaredTypeTest, MapsDeclarationsToFieldTypesAndSizes)
{
    for (const TDeclaredCase &c : DeclaredCases) {
        SCOPED_TRACE(c.declaration);
        const TSqliteDeclaredType narrow = TSqliteDeclaredType::parse(QString::fromLatin1(c.declaration), false);
        const TSqliteDeclaredType wide = TSqliteDeclaredType::parse(QString::fromLatin1(c.declaration), true);
        // Types are compared by name, so a failure prints readable names.
        EXPECT_EQ(FieldTypeName(narrow.fieldType()), FieldTypeName(c.narrow));
        EXPECT_EQ(FieldTypeName(wide.fieldType()), FieldTypeName(c.wide));
        EXPECT_EQ(narrow.baseName(), QString::fromLatin1(c.baseName));
        // Length and scale are checked only on the narrow parse.
        EXPECT_EQ(narrow.length(), c.length);
        EXPECT_EQ(narrow.scale(), c.scale);
    }
}

} // namespace
