/*
 * Reads what a database holds through TDbMetaData rows, and through catalog queries that kinds use
 * in their overrides. SetConnection binds a connection together with a dialect helper made from
 * its provider name. RequireConnection and Helper throw until a non-null connection has been set,
 * so nearly every method needs SetConnection first. GetTableInfo fills a description in a fixed
 * order: columns, then indexes, then constraints. Column types come in two spellings:
 * FieldTypesText for the name=type list, and TableInfoTypeText, reached through the virtual
 * ColumnTypeText, for descriptions.
 */
#include "db/DBDictionary.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/access/DbConnection.h"
#include "db/access/DbMetaData.h"
#include "db/access/DbQuery.h"

#include <initializer_list>

namespace {

// The comparison is case-sensitive; DataType lower-cases the type first, so every list holds
// lower-case names.
bool IsOneOf(const QString &type, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (type == QLatin1String(name))
            return true;
    }
    return false;
}

QString DataType(const TDbMetaData &meta)
{
    return meta.fieldText(QStringLiteral("DATA_TYPE")).toLower();
}

QString PrecisionScaleType(const QString &type, const TDbMetaData &meta)
{
    // Precision 10 and scale 2 give "decimal(10,2)".
    return type + QLatin1Char('(') + meta.fieldText(QStringLiteral("DATA_PRECISION")) + QLatin1Char(',') +
           meta.fieldText(QStringLiteral("DATA_SCALE")) + QLatin1Char(')');
}

QString LengthType(const QString &type, const QString &length)
{
    return type + QLatin1Char('(') + length + QLatin1Char(')');
}

// The type text of the name=type list: the length as the metadata gives it.
QString FieldTypesText(const TDbMetaData &meta)
{
    const QString type = DataType(meta);
    if (IsOneOf(type, {"decimal", "numeric"}))
        return PrecisionScaleType(type, meta);
    if (IsOneOf(type, {"varchar", "nvarchar", "char", "nchar", "vargraphic", "varbinary"}))
        return LengthType(type, meta.fieldText(QStringLiteral("DATA_LENGTH")));
    return type;
}

// The type text of a table description: unbounded varying types read MAX,
// the form the DDL generator writes.
QString TableInfoTypeText(const TDbMetaData &meta)
{
    const QString type = DataType(meta);
    if (IsOneOf(type, {"decimal", "numeric"}))
        return PrecisionScaleType(type, meta);
    const QString length = meta.fieldText(QStringLiteral("DATA_LENGTH"));
    if (IsOneOf(type, {"varchar", "nvarchar", "varchar2", "nvarchar2", "vargraphic", "varbinary"}))
        return LengthType(type, length == QLatin1String("-1") ? QStringLiteral("MAX") : length);
    if (IsOneOf(type, {"char", "nchar"}))
        return LengthType(type, length);
    return type;
}

void AddIndexColumn(TNameValueList &indexColumns, const QString &indexName, const QString &column)
{
    // Columns are joined in the order of the metadata rows: index IX with rows A, then B, holds
    // "A,B".
    if (indexColumns.Contains(indexName))
        indexColumns.SetValue(indexName, indexColumns.Value(indexName) + QLatin1Char(',') + column);
    else
        indexColumns.SetValue(indexName, column);
}

} // namespace

TDBDictionary::TDBDictionary() = default;

TDBDictionary::~TDBDictionary() = default;

void TDBDictionary::SetConnection(TDbConnection *connection)
{
    // The helper is made before either member changes, so if making it throws, the earlier
    // connection and helper stay paired. A null connection clears both.
    std::unique_ptr<TDBHelper> helper = connection ? TDBHelper::CreateForKind(connection->providerName()) : nullptr;
    m_connection = connection;
    m_helper = std::move(helper);
}

void TDBDictionary::GetIndexes(const QString &schema, const QString &table, TTableInfo &info)
{
    TDbMetaData meta(&RequireConnection());
    OpenMetaData(meta, QStringLiteral("Indexes"),
                 {{QStringLiteral("TABLE_SCHEMA"), PrepareName(schema)}, {QStringLiteral("TABLE_NAME"), PrepareName(table)}});
    for (; !meta.eof(); meta.next()) {
        // MetaFlag accepts "1", "-1" or "true" as unique.
        const bool unique = MetaFlag(meta.fieldText(QStringLiteral("UNIQUE")));
        info.Uniqueness.SetValue(meta.fieldText(QStringLiteral("INDEX_NAME")),
                                 unique ? QStringLiteral("UNIQUE") : QStringLiteral("NON_UNIQUE"));
    }
    // The same metadata object is reused; OpenMetaData closes it and drops the previous
    // restrictions first.
    OpenMetaData(meta, QStringLiteral("IndexColumns"),
                 {{QStringLiteral("TABLE_SCHEMA"), schema}, {QStringLiteral("TABLE_NAME"), table}});
    for (; !meta.eof(); meta.next())
        AddIndexColumn(info.IndexColumns, meta.fieldText(QStringLiteral("INDEX_NAME")),
                       meta.fieldText(QStringLiteral("COLUMN_NAME")));
}

// The base adds no constraints; kinds override it.
void TDBDictionary::GetConstraints(const QString &, const QString &, TTableInfo &) {}

QString TDBDictionary::PrepareName(const QString &name) const
{
    return name;
}

TNameValueList TDBDictionary::GetDBFieldTypes(const QString &schema, const QString &table)
{
    const QString preparedSchema = PrepareName(schema);
    const QString preparedTable = PrepareName(table);
    TLog::GetLogger()->Info(QStringLiteral("TDBDictionary.GetDBFieldTypes: ") + preparedSchema + QLatin1Char('.') +
                            preparedTable);
    TDbMetaData meta(&RequireConnection());
    OpenMetaData(meta, QStringLiteral("Columns"),
                 {{QStringLiteral("TABLE_SCHEMA"), preparedSchema}, {QStringLiteral("TABLE_NAME"), preparedTable}});
    TNameValueList types;
    for (; !meta.eof(); meta.next())
        types.SetValue(meta.fieldText(QStringLiteral("COLUMN_NAME")), FieldTypesText(meta));
    return types;
}

std::unique_ptr<TTableInfo> TDBDictionary::GetTableInfo(const QString &schema, const QString &table)
{
    TLog::GetLogger()->Info(QStringLiteral("TDBDictionary.GetTableInfo: ") + PrepareName(schema) + QLatin1Char('.') +
                            PrepareName(table));
    auto info = std::make_unique<TTableInfo>();
    info->Schema = schema;
    info->Table = table;
    ReadColumns(schema, table, *info);
    // ReadColumns runs first and sets every column's Uniqueness to "No". GetIndexes then adds
    // entries under index names to the same list.
    GetIndexes(schema, table, *info);
    GetConstraints(schema, table, *info);
    return info;
}

void TDBDictionary::ReadColumns(const QString &schema, const QString &table, TTableInfo &info)
{
    TDbMetaData meta(&RequireConnection());
    OpenMetaData(meta, QStringLiteral("Columns"),
                 {{QStringLiteral("TABLE_SCHEMA"), PrepareName(schema)}, {QStringLiteral("TABLE_NAME"), PrepareName(table)}});
    for (; !meta.eof(); meta.next()) {
        const QString name = meta.fieldText(QStringLiteral("COLUMN_NAME"));
        info.FieldNames << name;
        info.FieldTypes.SetValue(name, ColumnTypeText(meta));
        // Any text other than "0" counts as nullable.
        const bool nullable = meta.fieldText(QStringLiteral("NULLABLE")) != QLatin1String("0");
        // NotNull holds "-1" for a NOT NULL column and "0" for a nullable one.
        info.NotNull.SetValue(name, nullable ? QStringLiteral("0") : QStringLiteral("-1"));
        info.Uniqueness.SetValue(name, QStringLiteral("No"));
        info.Defaults.SetValue(name, meta.fieldText(QStringLiteral("DEFAULT_VALUE")));
    }
}

QString TDBDictionary::ColumnTypeText(const TDbMetaData &meta) const
{
    return TableInfoTypeText(meta);
}

std::unique_ptr<TDbQuery> TDBDictionary::OpenCatalogQuery(const QString &sql) const
{
    auto query = std::make_unique<TDbQuery>(&RequireConnection());
    query->setParamCheck(false);
    query->setSql(sql);
    query->open();
    return query;
}

QStringList TDBDictionary::CatalogColumn(const QString &sql, const QString &column) const
{
    std::unique_ptr<TDbQuery> query = OpenCatalogQuery(sql);
    // An empty column name takes index 0 without checking that the result has a column.
    const int index = column.isEmpty() ? 0 : RequireField(*query, column);
    QStringList values;
    for (; !query->eof(); query->next())
        values << query->text(index);
    return values;
}

int TDBDictionary::RequireField(const TDbQuery &query, const QString &column) const
{
    const int index = query.fieldIndex(column);
    if (index < 0)
        throw AppException(ClassName() + QStringLiteral(": the catalog query returned no column ") + column +
                           QStringLiteral("\r\n") + query.sql());
    return index;
}

QString TDBDictionary::CatalogLiteral(const QString &name) const
{
    // Names go into the text as literals; doubling their quotes keeps a
    // name such as O'Brien from ending the literal early.
    return QLatin1Char('\'') + Helper().EscapeString(name) + QLatin1Char('\'');
}

QStringList TDBDictionary::GetUniqueKeyColumns(const QString &schema, const QString &table)
{
    TTableInfo scratch;
    // A scratch description lets the index reading of GetIndexes, including any kind override, be
    // reused without filling the caller's info.
    GetIndexes(schema, table, scratch);
    QStringList columns;
    for (int i = 0; i < scratch.Uniqueness.Count(); ++i) {
        if (!TTableInfo::IsUniqueIndexValue(scratch.Uniqueness.ValueAt(i)))
            continue;
        const QString indexColumns = scratch.IndexColumns.Value(scratch.Uniqueness.Name(i));
        // Only single-column unique indexes count: an index on "A,B" is skipped, one on "ID" adds
        // ID.
        if (!indexColumns.contains(QLatin1Char(',')))
            columns << indexColumns;
    }
    return columns;
}

QString TDBDictionary::QualifiedName(const QString &schema, const QString &table) const
{
    return Helper().QualifiedName(schema, table);
}

QString TDBDictionary::SelectAllSql(const QString &schema, const QString &table) const
{
    return QStringLiteral("select * from ") + QualifiedName(schema, table);
}

QString TDBDictionary::CountSql(const QString &schema, const QString &table) const
{
    return QStringLiteral("select count(1) from ") + QualifiedName(schema, table);
}

QStringList TDBDictionary::GetFieldNames(const QString &schema, const QString &table)
{
    QString sql;
    QStringList names;
    try {
        // "where 1=0" returns no rows but still yields the result's column list.
        sql = SelectAllSql(schema, table) + QStringLiteral(" where 1=0");
        TDbQuery query(&RequireConnection());
        query.setFetchSize(1);
        query.setSql(sql);
        query.open();
        names = query.fieldNames();
    } catch (const std::exception &) {
        names.clear();
    }
    TLog::GetLogger()->Info(QStringLiteral("TDBDictionary.GetFieldNames: ") + sql);
    return names;
}

QString TDBDictionary::GetProviderName() const
{
    return RequireConnection().providerName();
}

QString TDBDictionary::GetDatabaseName() const
{
    return RequireConnection().database();
}

bool TDBDictionary::HasSchemas() const
{
    // Called for its exception: without a connection this reports "no connection" before the
    // helper is asked.
    RequireConnection();
    return Helper().HasSchemas();
}

bool TDBDictionary::SupportsRecordCount(const QString &sql) const
{
    return Helper().SupportsRecordCountQuery(m_connection, sql);
}

TDbConnection &TDBDictionary::RequireConnection() const
{
    if (!m_connection)
        throw AppException(ClassName() + QStringLiteral(": no connection"));
    return *m_connection;
}

TDBHelper &TDBDictionary::Helper() const
{
    // The helper exists only after SetConnection with a non-null connection, hence the same
    // message.
    if (!m_helper)
        throw AppException(ClassName() + QStringLiteral(": no connection"));
    return *m_helper;
}

void TDBDictionary::OpenMetaData(TDbMetaData &meta, const QString &kind,
                                 const QList<QPair<QString, QString>> &restrictions) const
{
    // Closing and clearing first keeps restrictions from an earlier kind off the new query.
    meta.close();
    meta.clearRestrictions();
    meta.setMetaDataKind(kind);
    for (const auto &[name, value] : restrictions)
        meta.setRestriction(name, value);
    meta.open();
}

bool TDBDictionary::MetaFlag(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool isNumber = false;
    const qlonglong number = trimmed.toLongLong(&isNumber);
    // Numbers count as true when non-zero, so "-1" and "1" are true and "0" is false. Other text
    // is true only for "true" in any case, so "yes" is false.
    if (isNumber)
        return number != 0;
    return trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
