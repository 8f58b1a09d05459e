/*
 * Defines Access's three type tables and its length rule. The tables translate Access types to
 * common names, common names to Access types, and dataset field types to Access column types. Each
 * table is built once, on the first call, and returned by pointer to the shared static. FitLength
 * turns any type containing "numeric" into a plain numeric, and turns a type whose given length
 * exceeds 255 into longchar.
 */
#include "schema/access/AccessTypeRules.h"

#include "schema/FieldTypeTables.h"

using FieldTypeTables::MakeTable;

namespace {

// The longest text column kept as a length type. Anything longer becomes longchar.
constexpr int MaxTextLength = 255;

} // namespace

const TNameValueList *TAccessTypeRules::ToCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"text", "varchar"}, {"varchar", "varchar"}, {"char", "char"}, {"memo", "clob"},
        {"longchar", "clob"}, {"byte", "int"}, {"short", "int"}, {"smallint", "int"}, {"integer", "int"},
        {"long", "int"}, {"counter", "int"}, {"single", "real"}, {"double", "double"},
        {"currency", "money"}, {"decimal", "decimal"}, {"numeric", "numeric"}, {"datetime", "datetime"},
        {"date", "date"}, {"bit", "bit"}, {"yesno", "bit"}, {"longbinary", "blob"}, {"guid", "varchar"},
    });
    return &table;
}

const TNameValueList *TAccessTypeRules::FromCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"char", "text"}, {"nchar", "text"}, {"varchar", "text"}, {"nvarchar", "text"},
        {"blob", "longbinary"}, {"clob", "longchar"}, {"nclob", "longchar"}, {"raw", "longbinary"},
        {"bigint", "numeric"}, {"int", "long"}, {"bit", "bit"}, {"xml", "longchar"},
        {"date", "datetime"}, {"time", "datetime"}, {"datetime", "datetime"}, {"timestamp", "datetime"},
        {"real", "single"}, {"double", "double"}, {"decimal", "numeric"}, {"float", "double"},
        {"numeric", "numeric"}, {"money", "currency"}, {"other", "text"},
    });
    return &table;
}

const TNameValueList *TAccessTypeRules::DataSetTypeTable() const
{
    static const TNameValueList table = MakeTable({
        {"integer", "long"}, {"largeint", "numeric"}, {"bytes", "longbinary"}, {"boolean", "bit"},
        {"string", "text(255)"}, {"datetime", "datetime"}, {"date", "datetime"}, {"time", "datetime"},
        {"float", "double"}, {"blob", "longbinary"}, {"widestring", "text(255)"}, {"memo", "longchar"},
        {"unknown", "text(255)"}, {"timestamp", "datetime"},
    });
    return &table;
}

QString TAccessTypeRules::FitLength(const QString &type, int length, bool hasLength) const
{
    if (type.contains(QLatin1String("numeric")))
        return QStringLiteral("numeric");
    // Examples: length 300 with hasLength gives longchar; length 255 keeps the type; without a
    // length the type is returned unchanged.
    return hasLength && length > MaxTextLength ? QStringLiteral("longchar") : type;
}
