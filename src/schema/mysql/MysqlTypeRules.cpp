/*
 * Defines MySQL's type tables and rules. As a source, bit defaults are reduced to 1 or 0, and
 * quotes are removed from defaults of types containing "int". As a target, varchar longer than
 * 21845 becomes text, and enum becomes varchar in same-kind copies. Text and datetime columns lose
 * their defaults. When a table has more than one timestamp column, every timestamp default is
 * emptied. Types containing blob or text count as unindexable.
 */
#include "schema/mysql/MysqlTypeRules.h"

#include "schema/FieldTypeTables.h"

using FieldTypeTables::MakeTable;

namespace {

// The longest varchar of a utf8 row.
constexpr int MaxVarcharLength = 21845;

} // namespace

const TNameValueList *TMysqlTypeRules::ToCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"tinyint", "int"}, {"smallint", "int"}, {"mediumint", "int"}, {"int", "int"},
        {"integer", "int"}, {"bigint", "bigint"}, {"decimal", "decimal"}, {"float", "float"},
        {"double", "double"}, {"bit", "bit"}, {"char", "char"}, {"varchar", "varchar"},
        {"tinytext", "varchar"}, {"text", "clob"}, {"mediumtext", "clob"}, {"longtext", "clob"},
        {"tinyblob", "blob"}, {"blob", "blob"}, {"mediumblob", "blob"}, {"longblob", "blob"},
        {"binary", "raw"}, {"varbinary", "raw"}, {"date", "date"}, {"time", "time"},
        {"datetime", "datetime"}, {"timestamp", "timestamp"}, {"year", "int"}, {"enum", "varchar"},
        {"set", "varchar"},
    });
    return &table;
}

const TNameValueList *TMysqlTypeRules::FromCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"char", "char"}, {"nchar", "char"}, {"varchar", "varchar"}, {"nvarchar", "varchar"},
        {"blob", "longblob"}, {"clob", "longtext"}, {"nclob", "longtext"}, {"raw", "varbinary"},
        {"bigint", "bigint"}, {"int", "int"}, {"bit", "bit"}, {"xml", "longtext"}, {"date", "date"},
        {"time", "time"}, {"datetime", "datetime"}, {"timestamp", "timestamp"}, {"real", "float"},
        {"double", "double"}, {"decimal", "decimal"}, {"float", "double"}, {"numeric", "decimal"},
        {"money", "decimal"}, {"other", "varchar"},
    });
    return &table;
}

const TNameValueList *TMysqlTypeRules::DataSetTypeTable() const
{
    static const TNameValueList table = MakeTable({
        {"integer", "int"}, {"largeint", "bigint"}, {"bytes", "longblob"}, {"boolean", "bit"},
        {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "date"}, {"time", "time"},
        {"float", "double"}, {"blob", "longblob"}, {"widestring", "varchar(255)"}, {"memo", "longtext"},
        {"unknown", "varchar(255)"}, {"timestamp", "timestamp"},
    });
    return &table;
}

QString TMysqlTypeRules::SourceDefault(const QString &type, const QString &value) const
{
    // Any '1' in the value gives "1", otherwise "0". Example: "b'1'" gives 1 and "b'0'" gives 0.
    if (type == QLatin1String("bit"))
        return value.contains(QLatin1Char('1')) ? QStringLiteral("1") : QStringLiteral("0");
    // Example: an int default written as "5" in double quotes becomes 5. A value shorter than two
    // characters, or not quoted at both ends, is returned unchanged.
    if (type.contains(QLatin1String("int")) && value.size() >= 2 && value.startsWith(QLatin1Char('"'))
        && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

QString TMysqlTypeRules::FitLength(const QString &type, int length, bool hasLength) const
{
    // Example: with hasLength, length 30000 becomes text, while 21845 keeps the type.
    return hasLength && length > MaxVarcharLength ? QStringLiteral("text") : type;
}

QString TMysqlTypeRules::AdjustSameKind(const QString &type, int) const
{
    // Every "enum" substring is replaced by "varchar", and the rest of the text is kept as is.
    return QString(type).replace(QLatin1String("enum"), QLatin1String("varchar"));
}

QString TMysqlTypeRules::DestDefault(const TTableInfo &info, const QString &field, const QString &value) const
{
    const QString type = info.FieldTypes.Value(field);
    // Any type containing "text" (text, tinytext, longtext, and so on) or exactly "datetime" gets
    // an empty default.
    if (type.contains(QLatin1String("text")) || type == QLatin1String("datetime"))
        return QString();
    return value;
}

void TMysqlTypeRules::AfterDestDefaults(TTableInfo &info) const
{
    // Timestamp fields are collected in field order. With one timestamp or none, the defaults are
    // left alone.
    QStringList timestamps;
    for (int i = 0; i < info.FieldTypes.Count(); ++i) {
        if (info.FieldTypes.ValueAt(i) == QLatin1String("timestamp"))
            timestamps.append(info.FieldTypes.Name(i));
    }
    if (timestamps.size() <= 1)
        return;
    for (const QString &field : timestamps) {
        // Only fields that already have a default get an empty one; fields without a default are
        // not added.
        if (info.Defaults.Contains(field))
            info.Defaults.SetValue(field, QString());
    }
}

bool TMysqlTypeRules::IsLargeObjectIndexType(const QString &type) const
{
    // The test ignores case, so "LONGBLOB" and "mediumtext" both count.
    const QString lower = type.toLower();
    return lower.contains(QLatin1String("blob")) || lower.contains(QLatin1String("text"));
}
