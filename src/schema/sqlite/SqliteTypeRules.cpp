/*
 * Maps SQLite's declared types to and from the common type names, and data set field types to
 * SQLite types. It also reads boolean defaults as 1 or 0 and sorts varchar columns by their
 * declared length. Each table is a static built once on first use.
 */
#include "schema/sqlite/SqliteTypeRules.h"

#include "schema/FieldTypeTables.h"

using FieldTypeTables::MakeTable;

namespace {

// The declared varchar length at which a column is treated as a large object.
constexpr int LongTextLength = 256;

} // namespace

const TNameValueList *TSqliteTypeRules::ToCommonTable() const
{
    // SQLite's integer maps to bigint, since an integer column can hold 64-bit values.
    static const TNameValueList table = MakeTable({
        {"integer", "bigint"}, {"int", "int"}, {"bigint", "bigint"}, {"real", "double"},
        {"double", "double"}, {"float", "float"}, {"numeric", "numeric"}, {"decimal", "decimal"},
        {"boolean", "bit"}, {"text", "clob"}, {"clob", "clob"}, {"blob", "blob"}, {"char", "char"},
        {"varchar", "varchar"}, {"nvarchar", "nvarchar"}, {"date", "date"}, {"time", "time"},
        {"datetime", "datetime"}, {"timestamp", "timestamp"},
    });
    return &table;
}

const TNameValueList *TSqliteTypeRules::FromCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"}, {"nvarchar", "nvarchar"},
        {"blob", "blob"}, {"clob", "text"}, {"nclob", "text"}, {"raw", "blob"}, {"bigint", "integer"},
        {"int", "integer"}, {"bit", "boolean"}, {"xml", "text"}, {"date", "date"}, {"time", "time"},
        {"datetime", "datetime"}, {"timestamp", "timestamp"}, {"real", "real"}, {"double", "double"},
        {"decimal", "numeric"}, {"float", "real"}, {"numeric", "numeric"}, {"money", "numeric"},
        {"other", "text"},
    });
    return &table;
}

const TNameValueList *TSqliteTypeRules::DataSetTypeTable() const
{
    static const TNameValueList table = MakeTable({
        {"integer", "integer"}, {"largeint", "integer"}, {"bytes", "blob"}, {"boolean", "boolean"},
        {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "date"}, {"time", "time"},
        {"float", "real"}, {"blob", "blob"}, {"widestring", "nvarchar(255)"}, {"memo", "text"},
        {"unknown", "varchar(255)"}, {"timestamp", "timestamp"},
    });
    return &table;
}

QString TSqliteTypeRules::CommonType(const QString &type, const QString &base, QString &suffix) const
{
    const QString common = TableCommonType(base);
    // Types that are not varchar, and bases the table does not know, keep the table's mapping.
    if (common == QLatin1String("other") || !type.contains(QLatin1String("varchar")))
        return common;
    // A suffix of "(300)" gives 300, which is at least 256, so the column becomes clob with the
    // suffix cleared. A suffix of "(100)" gives an empty result.
    if (TextInParentheses(suffix).toInt() >= LongTextLength) {
        suffix.clear();
        return QStringLiteral("clob");
    }
    // The target's "other" type applies.
    return QString();
}

QString TSqliteTypeRules::SourceDefault(const QString &type, const QString &value) const
{
    // Only a column declared exactly "boolean" has its default rewritten.
    if (type != QLatin1String("boolean"))
        return value;
    // The lower-cased value is checked for the letter t. For example, "TRUE" or "t" gives "1",
    // while "false" or "f" gives "0".
    return value.toLower().contains(QLatin1Char('t')) ? QStringLiteral("1") : QStringLiteral("0");
}
