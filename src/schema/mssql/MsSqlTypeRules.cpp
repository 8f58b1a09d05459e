/*
 * Defines SQL Server's type tables and rules. As a source, decimal(18,0) with a listed base
 * becomes bigint. As a target, a type longer than 4000 takes (MAX) in place of its length. On
 * major version 8 or lower, (MAX) types are rewritten to TEXT, NTEXT or IMAGE, both for same-kind
 * copies and for version adjustment; only the latter logs the result. Primary key fields lose
 * their defaults, and any type containing (max) is treated as unindexable.
 */
#include "schema/mssql/MsSqlTypeRules.h"

#include "schema/FieldTypeTables.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "schema/DBFieldTypeMap.h"

using FieldTypeTables::MakeTable;

namespace {

constexpr int MaxVarcharLength = 4000;

// SQL Server 2000 and older know no (MAX) types.
bool IsOldServer(int serverMajorVersion)
{
    // Version 8 or any lower major version counts as old.
    return serverMajorVersion <= 8;
}

// All occurrences are replaced, ignoring case. Examples: "nvarchar(max)" becomes NTEXT and
// "varbinary(MAX)" becomes IMAGE.
QString WithoutMaxTypes(QString type)
{
    type.replace(QStringLiteral("NVARCHAR(MAX)"), QStringLiteral("NTEXT"), Qt::CaseInsensitive);
    type.replace(QStringLiteral("VARBINARY(MAX)"), QStringLiteral("IMAGE"), Qt::CaseInsensitive);
    return type.replace(QStringLiteral("VARCHAR(MAX)"), QStringLiteral("TEXT"), Qt::CaseInsensitive);
}

} // namespace

const TNameValueList *TMsSqlTypeRules::ToCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"bit", "bit"}, {"tinyint", "int"}, {"smallint", "int"}, {"int", "int"}, {"bigint", "bigint"},
        {"decimal", "decimal"}, {"numeric", "numeric"}, {"money", "money"}, {"smallmoney", "money"},
        {"float", "float"}, {"real", "real"}, {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"},
        {"nvarchar", "nvarchar"}, {"varchar(max)", "clob"}, {"nvarchar(max)", "nclob"}, {"text", "clob"},
        {"ntext", "nclob"}, {"binary", "raw"}, {"varbinary", "raw"}, {"varbinary(max)", "blob"},
        {"image", "blob"}, {"date", "date"}, {"time", "time"}, {"datetime", "datetime"},
        {"datetime2", "datetime"}, {"smalldatetime", "datetime"}, {"datetimeoffset", "timestamp"},
        {"uniqueidentifier", "varchar"}, {"xml", "xml"},
    });
    return &table;
}

const TNameValueList *TMsSqlTypeRules::FromCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"}, {"nvarchar", "nvarchar"},
        {"blob", "varbinary(MAX)"}, {"clob", "varchar(MAX)"}, {"nclob", "nvarchar(MAX)"},
        {"raw", "varbinary"}, {"bigint", "bigint"}, {"int", "int"}, {"bit", "bit"}, {"xml", "xml"},
        {"date", "date"}, {"time", "time"}, {"datetime", "datetime"}, {"timestamp", "datetime2"},
        {"real", "real"}, {"double", "float"}, {"decimal", "decimal"}, {"float", "float"},
        {"numeric", "numeric"}, {"money", "money"}, {"other", "nvarchar"},
    });
    return &table;
}

const TNameValueList *TMsSqlTypeRules::DataSetTypeTable() const
{
    static const TNameValueList table = MakeTable({
        {"integer", "int"}, {"largeint", "bigint"}, {"bytes", "varbinary(MAX)"}, {"boolean", "bit"},
        {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "date"}, {"time", "time"},
        {"float", "float"}, {"blob", "varbinary(MAX)"}, {"widestring", "nvarchar(255)"},
        {"memo", "varchar(MAX)"}, {"unknown", "nvarchar(255)"}, {"timestamp", "datetime2"},
    });
    return &table;
}

QString TMsSqlTypeRules::CommonType(const QString &type, const QString &base, QString &suffix) const
{
    const QString common = TableCommonType(base);
    // The exact lower-case text "decimal(18,0)" becomes bigint with its suffix cleared, but only
    // when the base maps to something other than "other".
    if (common != QLatin1String("other") && type == QLatin1String("decimal(18,0)")) {
        suffix.clear();
        return QStringLiteral("bigint");
    }
    return common;
}

QString TMsSqlTypeRules::FitLength(const QString &type, int length, bool hasLength) const
{
    // Example: with hasLength, length 5000 gives the base type name followed by "(MAX)". Length
    // 4000 keeps the type.
    return hasLength && length > MaxVarcharLength ? TDBFieldTypeMap::BaseTypeName(type) + QStringLiteral("(MAX)") : type;
}

QString TMsSqlTypeRules::AdjustSameKind(const QString &type, int serverMajorVersion) const
{
    // Same-kind copies get the same rewrite, but without the log line.
    return IsOldServer(serverMajorVersion) ? WithoutMaxTypes(type) : type;
}

QString TMsSqlTypeRules::AdjustForServerVersion(const QString &type, int serverMajorVersion) const
{
    // Newer servers get the type back unchanged. Only old servers are rewritten, and the new type
    // is logged at info level.
    if (!IsOldServer(serverMajorVersion))
        return type;
    const QString result = WithoutMaxTypes(type);
    TLog::GetLogger()->Info(QStringLiteral("For SQL Server version : ") + QString::number(serverMajorVersion)
                            + QStringLiteral(" => ") + result);
    return result;
}

QString TMsSqlTypeRules::DestDefault(const TTableInfo &info, const QString &field, const QString &value) const
{
    // A field whose PrimaryKey value is "true", ignoring case, gets an empty default.
    return info.PrimaryKey.Value(field).toLower() == QLatin1String("true") ? QString() : value;
}

bool TMsSqlTypeRules::IsLargeObjectIndexType(const QString &type) const
{
    // The check ignores case, so "VARCHAR(MAX)" and "varbinary(max)" both match.
    return type.toLower().contains(QLatin1String("(max)"));
}
