#include "schema/FieldTypeTables.h"

#include <QHash>

namespace FieldTypeTables {

TNameValueList MakeTable(Rows rows)
{
    TNameValueList table;
    for (const auto &[name, value] : rows)
        table.SetValue(QString::fromLatin1(name), QString::fromLatin1(value));
    return table;
}

namespace {

QHash<QString, TNameValueList> MakeToCommonTables()
{
    QHash<QString, TNameValueList> tables;
    tables.insert(QStringLiteral("db2"), MakeTable({
        {"smallint", "int"}, {"integer", "int"}, {"bigint", "bigint"}, {"decimal", "decimal"},
        {"real", "real"}, {"double", "double"}, {"character", "char"}, {"varchar", "varchar"},
        {"graphic", "nvarchar"}, {"vargraphic", "nvarchar"}, {"date", "date"}, {"time", "time"},
        {"timestamp", "timestamp"}, {"blob", "blob"}, {"clob", "clob"}, {"dbclob", "nclob"},
        {"long varchar", "nclob"}, {"long vargraphic", "nclob"},
    }));
    tables.insert(QStringLiteral("oracle"), MakeTable({
        {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"}, {"varchar2", "varchar"},
        {"nvarchar2", "nvarchar"}, {"number", "decimal"}, {"integer", "int"}, {"float", "float"},
        {"binary_float", "real"}, {"binary_double", "double"}, {"date", "datetime"},
        {"timestamp", "timestamp"}, {"clob", "clob"}, {"nclob", "nclob"}, {"blob", "blob"},
        {"long", "clob"}, {"long raw", "blob"}, {"raw", "raw"}, {"xmltype", "xml"},
    }));
    tables.insert(QStringLiteral("postgres"), MakeTable({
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
    }));
    tables.insert(QStringLiteral("sqlite"), MakeTable({
        {"integer", "bigint"}, {"int", "int"}, {"bigint", "bigint"}, {"real", "double"},
        {"double", "double"}, {"float", "float"}, {"numeric", "numeric"}, {"decimal", "decimal"},
        {"boolean", "bit"}, {"text", "clob"}, {"clob", "clob"}, {"blob", "blob"}, {"char", "char"},
        {"varchar", "varchar"}, {"nvarchar", "nvarchar"}, {"date", "date"}, {"time", "time"},
        {"datetime", "datetime"}, {"timestamp", "timestamp"},
    }));
    tables.insert(QStringLiteral("mysql"), MakeTable({
        {"tinyint", "int"}, {"smallint", "int"}, {"mediumint", "int"}, {"int", "int"},
        {"integer", "int"}, {"bigint", "bigint"}, {"decimal", "decimal"}, {"float", "float"},
        {"double", "double"}, {"bit", "bit"}, {"char", "char"}, {"varchar", "varchar"},
        {"tinytext", "varchar"}, {"text", "clob"}, {"mediumtext", "clob"}, {"longtext", "clob"},
        {"tinyblob", "blob"}, {"blob", "blob"}, {"mediumblob", "blob"}, {"longblob", "blob"},
        {"binary", "raw"}, {"varbinary", "raw"}, {"date", "date"}, {"time", "time"},
        {"datetime", "datetime"}, {"timestamp", "timestamp"}, {"year", "int"}, {"enum", "varchar"},
        {"set", "varchar"},
    }));
    tables.insert(QStringLiteral("mssql"), MakeTable({
        {"bit", "bit"}, {"tinyint", "int"}, {"smallint", "int"}, {"int", "int"}, {"bigint", "bigint"},
        {"decimal", "decimal"}, {"numeric", "numeric"}, {"money", "money"}, {"smallmoney", "money"},
        {"float", "float"}, {"real", "real"}, {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"},
        {"nvarchar", "nvarchar"}, {"varchar(max)", "clob"}, {"nvarchar(max)", "nclob"}, {"text", "clob"},
        {"ntext", "nclob"}, {"binary", "raw"}, {"varbinary", "raw"}, {"varbinary(max)", "blob"},
        {"image", "blob"}, {"date", "date"}, {"time", "time"}, {"datetime", "datetime"},
        {"datetime2", "datetime"}, {"smalldatetime", "datetime"}, {"datetimeoffset", "timestamp"},
        {"uniqueidentifier", "varchar"}, {"xml", "xml"},
    }));
    tables.insert(QStringLiteral("access"), MakeTable({
        {"text", "varchar"}, {"varchar", "varchar"}, {"char", "char"}, {"memo", "clob"},
        {"longchar", "clob"}, {"byte", "int"}, {"short", "int"}, {"smallint", "int"}, {"integer", "int"},
        {"long", "int"}, {"counter", "int"}, {"single", "real"}, {"double", "double"},
        {"currency", "money"}, {"decimal", "decimal"}, {"numeric", "numeric"}, {"datetime", "datetime"},
        {"date", "date"}, {"bit", "bit"}, {"yesno", "bit"}, {"longbinary", "blob"}, {"guid", "varchar"},
    }));
    return tables;
}

QHash<QString, TNameValueList> MakeFromCommonTables()
{
    QHash<QString, TNameValueList> tables;
    tables.insert(QStringLiteral("oracle"), MakeTable({
        {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar2"}, {"nvarchar", "nvarchar2"},
        {"blob", "blob"}, {"clob", "clob"}, {"nclob", "nclob"}, {"raw", "raw"}, {"bigint", "number"},
        {"int", "number"}, {"bit", "number(1)"}, {"xml", "nclob"}, {"date", "date"}, {"time", "date"},
        {"datetime", "date"}, {"timestamp", "timestamp"}, {"real", "number"}, {"double", "number"},
        {"decimal", "number"}, {"float", "number"}, {"numeric", "number"}, {"money", "number"},
        {"other", "varchar2"},
    }));
    tables.insert(QStringLiteral("db2"), MakeTable({
        {"char", "character"}, {"nchar", "graphic"}, {"varchar", "varchar"}, {"nvarchar", "vargraphic"},
        {"blob", "blob"}, {"clob", "clob"}, {"nclob", "dbclob"}, {"raw", "blob"}, {"bigint", "bigint"},
        {"int", "integer"}, {"bit", "smallint"}, {"xml", "clob"}, {"date", "date"}, {"time", "time"},
        {"datetime", "timestamp"}, {"timestamp", "timestamp"}, {"real", "real"}, {"double", "double"},
        {"decimal", "decimal"}, {"float", "double"}, {"numeric", "decimal"}, {"money", "decimal"},
        {"other", "varchar"},
    }));
    tables.insert(QStringLiteral("postgres"), MakeTable({
        {"char", "character"}, {"nchar", "character"}, {"varchar", "character varying"},
        {"nvarchar", "character varying"}, {"blob", "bytea"}, {"clob", "text"}, {"nclob", "text"},
        {"raw", "bytea"}, {"bigint", "bigint"}, {"int", "integer"}, {"bit", "boolean"}, {"xml", "xml"},
        {"date", "date"}, {"time", "time"}, {"datetime", "timestamp"}, {"timestamp", "timestamp"},
        {"real", "real"}, {"double", "double precision"}, {"decimal", "numeric"},
        {"float", "double precision"}, {"numeric", "numeric"}, {"money", "money"}, {"other", "text"},
    }));
    tables.insert(QStringLiteral("sqlite"), MakeTable({
        {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"}, {"nvarchar", "nvarchar"},
        {"blob", "blob"}, {"clob", "text"}, {"nclob", "text"}, {"raw", "blob"}, {"bigint", "integer"},
        {"int", "integer"}, {"bit", "boolean"}, {"xml", "text"}, {"date", "date"}, {"time", "time"},
        {"datetime", "datetime"}, {"timestamp", "timestamp"}, {"real", "real"}, {"double", "double"},
        {"decimal", "numeric"}, {"float", "real"}, {"numeric", "numeric"}, {"money", "numeric"},
        {"other", "text"},
    }));
    tables.insert(QStringLiteral("mysql"), MakeTable({
        {"char", "char"}, {"nchar", "char"}, {"varchar", "varchar"}, {"nvarchar", "varchar"},
        {"blob", "longblob"}, {"clob", "longtext"}, {"nclob", "longtext"}, {"raw", "varbinary"},
        {"bigint", "bigint"}, {"int", "int"}, {"bit", "bit"}, {"xml", "longtext"}, {"date", "date"},
        {"time", "time"}, {"datetime", "datetime"}, {"timestamp", "timestamp"}, {"real", "float"},
        {"double", "double"}, {"decimal", "decimal"}, {"float", "double"}, {"numeric", "decimal"},
        {"money", "decimal"}, {"other", "varchar"},
    }));
    tables.insert(QStringLiteral("mssql"), MakeTable({
        {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"}, {"nvarchar", "nvarchar"},
        {"blob", "varbinary(MAX)"}, {"clob", "varchar(MAX)"}, {"nclob", "nvarchar(MAX)"},
        {"raw", "varbinary"}, {"bigint", "bigint"}, {"int", "int"}, {"bit", "bit"}, {"xml", "xml"},
        {"date", "date"}, {"time", "time"}, {"datetime", "datetime"}, {"timestamp", "datetime2"},
        {"real", "real"}, {"double", "float"}, {"decimal", "decimal"}, {"float", "float"},
        {"numeric", "numeric"}, {"money", "money"}, {"other", "nvarchar"},
    }));
    tables.insert(QStringLiteral("access"), MakeTable({
        {"char", "text"}, {"nchar", "text"}, {"varchar", "text"}, {"nvarchar", "text"},
        {"blob", "longbinary"}, {"clob", "longchar"}, {"nclob", "longchar"}, {"raw", "longbinary"},
        {"bigint", "numeric"}, {"int", "long"}, {"bit", "bit"}, {"xml", "longchar"},
        {"date", "datetime"}, {"time", "datetime"}, {"datetime", "datetime"}, {"timestamp", "datetime"},
        {"real", "single"}, {"double", "double"}, {"decimal", "numeric"}, {"float", "double"},
        {"numeric", "numeric"}, {"money", "currency"}, {"other", "text"},
    }));
    return tables;
}

const TNameValueList *Find(const QHash<QString, TNameValueList> &tables, const QString &kind)
{
    const auto found = tables.constFind(kind);
    return found == tables.constEnd() ? nullptr : &found.value();
}

} // namespace

const TNameValueList *ToCommon(const QString &kind)
{
    static const QHash<QString, TNameValueList> tables = MakeToCommonTables();
    return Find(tables, kind);
}

const TNameValueList *FromCommon(const QString &kind)
{
    static const QHash<QString, TNameValueList> tables = MakeFromCommonTables();
    return Find(tables, kind);
}

const QStringList &CommonTypes()
{
    static const QStringList types = {
        "char", "nchar", "varchar", "nvarchar", "blob", "clob", "nclob", "raw", "bigint", "int", "bit", "xml",
        "date", "time", "datetime", "timestamp", "real", "double", "decimal", "float", "numeric", "money", "other",
    };
    return types;
}

} // namespace FieldTypeTables
