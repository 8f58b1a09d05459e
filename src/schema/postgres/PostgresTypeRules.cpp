/*
 * Maps PostgreSQL column types to and from the common type names, including the short catalog
 * names the ODBC driver reports, and maps data set field types to PostgreSQL types. It also cleans
 * up defaults and type spellings that PostgreSQL reports but cannot take back as written. Each
 * table is a static built once on first use.
 */
#include "schema/postgres/PostgresTypeRules.h"

#include "schema/FieldTypeTables.h"

using FieldTypeTables::MakeTable;

// Serial types map to their integer widths, since the sequence behind them is dropped by
// SourceDefault. uuid, json and jsonb become varchar or clob.
const TNameValueList *TPostgresTypeRules::ToCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"smallint", "int"}, {"integer", "int"}, {"bigint", "bigint"}, {"serial", "int"},
        {"bigserial", "bigint"}, {"numeric", "numeric"}, {"decimal", "decimal"}, {"real", "real"},
        {"double precision", "double"}, {"money", "money"}, {"boolean", "bit"}, {"character", "char"},
        {"char", "char"}, {"character varying", "varchar"}, {"varchar", "varchar"}, {"text", "clob"},
        {"bytea", "blob"}, {"date", "date"}, {"time", "time"}, {"time without time zone", "time"},
        {"timestamp", "timestamp"}, {"timestamp without time zone", "timestamp"},
        {"timestamp with time zone", "timestamp"}, {"xml", "xml"}, {"json", "clob"}, {"jsonb", "clob"},
        {"uuid", "varchar"},
        // The internal names the ODBC driver reports.
        {"int2", "int"}, {"int4", "int"}, {"int8", "bigint"}, {"float4", "real"}, {"float8", "double"},
        {"bool", "bit"}, {"bpchar", "char"}, {"timestamptz", "timestamp"},
    });
    return &table;
}

// "other" maps to text, so an unmapped common type still gets a column that can hold any value.
const TNameValueList *TPostgresTypeRules::FromCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"char", "character"}, {"nchar", "character"}, {"varchar", "character varying"},
        {"nvarchar", "character varying"}, {"blob", "bytea"}, {"clob", "text"}, {"nclob", "text"},
        {"raw", "bytea"}, {"bigint", "bigint"}, {"int", "integer"}, {"bit", "boolean"}, {"xml", "xml"},
        {"date", "date"}, {"time", "time"}, {"datetime", "timestamp"}, {"timestamp", "timestamp"},
        {"real", "real"}, {"double", "double precision"}, {"decimal", "numeric"},
        {"float", "double precision"}, {"numeric", "numeric"}, {"money", "money"}, {"other", "text"},
    });
    return &table;
}

const TNameValueList *TPostgresTypeRules::DataSetTypeTable() const
{
    static const TNameValueList table = MakeTable({
        {"integer", "integer"}, {"smallint", "smallint"}, {"largeint", "bigint"}, {"bytes", "bytea"},
        {"boolean", "boolean"}, {"string", "varchar(255)"}, {"datetime", "timestamp"}, {"date", "date"},
        {"time", "time"}, {"float", "double precision"}, {"bcd", "numeric"}, {"fmtbcd", "numeric"},
        {"blob", "bytea"}, {"widestring", "varchar(255)"}, {"memo", "text"}, {"widememo", "text"},
        {"unknown", "varchar(255)"}, {"timestamp", "timestamp"},
    });
    return &table;
}

// An unconstrained numeric, reported as "numeric(,)", stays numeric with its empty suffix cleared
// instead of carrying "(,)" on. Only a base the table knows qualifies.
QString TPostgresTypeRules::CommonType(const QString &type, const QString &base, QString &suffix) const
{
    const QString common = TableCommonType(base);
    if (common != QLatin1String("other") && type == QLatin1String("numeric(,)")) {
        suffix.clear();
        return QStringLiteral("numeric");
    }
    return common;
}

QString TPostgresTypeRules::SourceDefault(const QString &type, const QString &value) const
{
    // Integer-like types, such as integer, bigint or int4, lose a default that mentions a
    // sequence, for example nextval('t_id_seq'::regclass). Such a default names a sequence the
    // target does not have. Every other default is returned as given.
    return type.contains(QLatin1String("int")) && value.contains(QLatin1String("seq")) ? QString() : value;
}

QString TPostgresTypeRules::FitLength(const QString &type, int, bool) const
{
    // Any spelling containing bytea, such as bytea(100), becomes plain bytea, because PostgreSQL's
    // bytea takes no length. The length arguments are ignored.
    return type.contains(QLatin1String("bytea")) ? QStringLiteral("bytea") : type;
}

QString TPostgresTypeRules::AdjustSameKind(const QString &type, int) const
{
    // Spellings with missing lengths, copied between PostgreSQL servers, are completed. numeric(,)
    // becomes numeric, an empty character varying() becomes character varying(255), and a bare
    // character becomes character(255).
    if (type == QLatin1String("numeric(,)"))
        return QStringLiteral("numeric");
    if (type == QLatin1String("character varying()"))
        return QStringLiteral("character varying(255)");
    if (type == QLatin1String("character"))
        return QStringLiteral("character(255)");
    return type;
}

bool TPostgresTypeRules::IsLargeObjectIndexType(const QString &type) const
{
    // Neither has an ordering for a plain index.
    const QString lower = type.toLower();
    return lower == QLatin1String("xml") || lower == QLatin1String("json");
}
