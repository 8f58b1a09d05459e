#include "schema/DataSetFieldTypeMap.h"

#include "db/KindNameUtil.h"
#include "schema/FieldTypeTables.h"

#include <QHash>

namespace {

using FieldTypeTables::MakeTable;

QHash<QString, TNameValueList> MakeTables()
{
    QHash<QString, TNameValueList> tables;
    tables.insert(QStringLiteral("oracle"), MakeTable({
        {"integer", "number"}, {"largeint", "number"}, {"bytes", "blob"}, {"boolean", "number(1)"},
        {"string", "varchar2(255)"}, {"datetime", "date"}, {"date", "date"}, {"time", "date"},
        {"float", "number"}, {"blob", "blob"}, {"widestring", "nvarchar2(255)"}, {"memo", "clob"},
        {"unknown", "varchar2(255)"}, {"timestamp", "timestamp"},
        // Numbers and large objects of other widths: as text they would be
        // cut to 255 characters or refused row by row.
        {"smallint", "number"}, {"shortint", "number"}, {"word", "number"}, {"byte", "number"},
        {"longword", "number"}, {"autoinc", "number"}, {"bcd", "number"}, {"fmtbcd", "number"},
        {"currency", "number"}, {"single", "number"}, {"extended", "number"}, {"varbytes", "blob"},
        {"graphic", "blob"}, {"orablob", "blob"}, {"fmtmemo", "clob"}, {"oraclob", "clob"},
        {"widememo", "nclob"}, {"timestampoffset", "timestamp with time zone"},
    }));
    tables.insert(QStringLiteral("db2"), MakeTable({
        {"integer", "integer"}, {"smallint", "smallint"}, {"largeint", "bigint"}, {"bytes", "blob"},
        {"boolean", "smallint"}, {"string", "varchar(255)"}, {"datetime", "timestamp"}, {"date", "date"},
        {"time", "time"}, {"float", "double"}, {"bcd", "decimal(31,8)"}, {"fmtbcd", "decimal(31,8)"},
        {"blob", "blob"}, {"widestring", "vargraphic(255)"}, {"memo", "clob"}, {"widememo", "dbclob"},
        {"unknown", "varchar(255)"}, {"timestamp", "timestamp"},
    }));
    tables.insert(QStringLiteral("postgres"), MakeTable({
        {"integer", "integer"}, {"smallint", "smallint"}, {"largeint", "bigint"}, {"bytes", "bytea"},
        {"boolean", "boolean"}, {"string", "varchar(255)"}, {"datetime", "timestamp"}, {"date", "date"},
        {"time", "time"}, {"float", "double precision"}, {"bcd", "numeric"}, {"fmtbcd", "numeric"},
        {"blob", "bytea"}, {"widestring", "varchar(255)"}, {"memo", "text"}, {"widememo", "text"},
        {"unknown", "varchar(255)"}, {"timestamp", "timestamp"},
    }));
    tables.insert(QStringLiteral("sqlite"), MakeTable({
        {"integer", "integer"}, {"largeint", "integer"}, {"bytes", "blob"}, {"boolean", "boolean"},
        {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "date"}, {"time", "time"},
        {"float", "real"}, {"blob", "blob"}, {"widestring", "nvarchar(255)"}, {"memo", "text"},
        {"unknown", "varchar(255)"}, {"timestamp", "timestamp"},
    }));
    tables.insert(QStringLiteral("mysql"), MakeTable({
        {"integer", "int"}, {"largeint", "bigint"}, {"bytes", "longblob"}, {"boolean", "bit"},
        {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "date"}, {"time", "time"},
        {"float", "double"}, {"blob", "longblob"}, {"widestring", "varchar(255)"}, {"memo", "longtext"},
        {"unknown", "varchar(255)"}, {"timestamp", "timestamp"},
    }));
    tables.insert(QStringLiteral("mssql"), MakeTable({
        {"integer", "int"}, {"largeint", "bigint"}, {"bytes", "varbinary(MAX)"}, {"boolean", "bit"},
        {"string", "varchar(255)"}, {"datetime", "datetime"}, {"date", "date"}, {"time", "time"},
        {"float", "float"}, {"blob", "varbinary(MAX)"}, {"widestring", "nvarchar(255)"},
        {"memo", "varchar(MAX)"}, {"unknown", "nvarchar(255)"}, {"timestamp", "datetime2"},
    }));
    tables.insert(QStringLiteral("access"), MakeTable({
        {"integer", "long"}, {"largeint", "numeric"}, {"bytes", "longbinary"}, {"boolean", "bit"},
        {"string", "text(255)"}, {"datetime", "datetime"}, {"date", "datetime"}, {"time", "datetime"},
        {"float", "double"}, {"blob", "longbinary"}, {"widestring", "text(255)"}, {"memo", "longchar"},
        {"unknown", "text(255)"}, {"timestamp", "datetime"},
    }));
    tables.insert(QStringLiteral("dbf"), MakeTable({
        {"integer", "numeric(11,0)"}, {"largeint", "numeric(20,0)"}, {"boolean", "logical"},
        {"string", "char(254)"}, {"datetime", "date"}, {"date", "date"}, {"time", "char(8)"},
        {"float", "numeric(20,6)"}, {"widestring", "char(254)"}, {"memo", "memo"}, {"unknown", "char(254)"},
        {"timestamp", "date"},
    }));
    return tables;
}

} // namespace

const TNameValueList *TDataSetFieldTypeMap::TableOf(const QString &kind)
{
    static const QHash<QString, TNameValueList> tables = MakeTables();
    const auto found = tables.constFind(kind);
    return found == tables.constEnd() ? nullptr : &found.value();
}

void TDataSetFieldTypeMap::SetKind(const QString &kind)
{
    m_kindName = kind;
    m_currentMap = TableOf(CanonicalKindName(kind).toLower());
}

QString TDataSetFieldTypeMap::MapFieldType(const QString &fieldTypeName) const
{
    if (!m_currentMap)
        return QString();
    const QString key = fieldTypeName.toLower().remove(QLatin1String("ft"));
    if (m_currentMap->Contains(key))
        return m_currentMap->Value(key);
    return m_currentMap->Value(QStringLiteral("unknown"));
}
