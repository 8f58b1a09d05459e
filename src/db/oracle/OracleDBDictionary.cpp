/*
 * Answers data-dictionary questions for Oracle. Each method builds SQL over the catalog views,
 * runs it through the base-class query helpers and copies the rows into name/value lists.
 * GetTableInfo fills one TTableInfo by reading columns, then indexes, then the primary key. Schema
 * and table names go through TrimDequote and CatalogLiteral before they enter SQL. An empty schema
 * drops the owner filter entirely.
 */
#include "db/oracle/OracleDBDictionary.h"

#include "app/Log.h"
#include "app/Logger.h"
#include "db/access/DbQuery.h"
#include "db/oracle/OracleClientUtil.h"

namespace {

// Builds one column's type text in lower case. NUMBER with precision 10 and scale 2 gives
// "number(10,2)", and VARCHAR2 with length 30 gives "varchar2(30)". Any type containing "char"
// takes the length, and DATE stays "date".
QString OracleTypeText(const QString &dataType, const QString &charLength, const QString &precision,
                       const QString &scale)
{
    const QString type = dataType.toLower();
    if (type == QLatin1String("number"))
        return type + QLatin1Char('(') + precision + QLatin1Char(',') + scale + QLatin1Char(')');
    if (type.contains(QLatin1String("char")))
        return type + QLatin1Char('(') + charLength + QLatin1Char(')');
    return type;
}

} // namespace

QStringList TOracleDBDictionary::GetSchemas()
{
    // Adds a 'PUBLIC' row to the user names from all_users; "order by 1" sorts the whole union by
    // that single column.
    return CatalogColumn(
        QStringLiteral("select username from sys.all_users  union all  select 'PUBLIC' username from dual  order by 1"));
}

QString TOracleDBDictionary::GetDefaultSchema()
{
    // Any std::exception from the query yields an empty string instead of reaching the caller.
    try {
        const QStringList values =
            CatalogColumn(QStringLiteral("select SYS_CONTEXT('USERENV','CURRENT_SCHEMA') CURRENT_SCHEMA from dual"));
        return values.isEmpty() ? QString() : values.first().trimmed();
    } catch (const std::exception &) {
        return QString();
    }
}

TNameValueList TOracleDBDictionary::GetDBFieldTypes(const QString &schema, const QString &table)
{
    // Unlike ReadOracleColumns, this stores the raw DATA_TYPE, without length, precision or scale.
    const QString sql = QStringLiteral("SELECT COLUMN_NAME,DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME=") +
                        TableLiteral(table) + QLatin1Char(' ') + OwnerCondition(QStringLiteral(" and OWNER="), schema) +
                        QStringLiteral(" order by COLUMN_ID");
    std::unique_ptr<TDbQuery> query = OpenCatalogQuery(sql);
    const int nameColumn = RequireField(*query, QStringLiteral("COLUMN_NAME"));
    const int typeColumn = RequireField(*query, QStringLiteral("DATA_TYPE"));
    TNameValueList types;
    for (; !query->eof(); query->next())
        types.SetValue(query->text(nameColumn), query->text(typeColumn));
    return types;
}

std::unique_ptr<TTableInfo> TOracleDBDictionary::GetTableInfo(const QString &schema, const QString &table)
{
    TLog::GetLogger()->Info(QStringLiteral("TOracleDBDictionary.GetTableInfo: ") + schema + QLatin1Char('.') + table);
    auto info = std::make_unique<TTableInfo>();
    info->Schema = schema;
    info->Table = table;
    // Columns come first. They add every field to FieldNames and give each field a Uniqueness of
    // "No", which the index pass then extends with entries keyed by index name.
    ReadOracleColumns(schema, table, *info);
    ReadOracleIndexes(schema, table, *info);
    ReadPrimaryKey(schema, table, *info);
    return info;
}

void TOracleDBDictionary::ReadOracleColumns(const QString &schema, const QString &table, TTableInfo &info)
{
    const QString sql = QStringLiteral("SELECT COLUMN_NAME,DATA_TYPE,CHAR_LENGTH,DATA_PRECISION,DATA_SCALE, NULLABLE, "
                                       "DATA_DEFAULT FROM ALL_TAB_COLUMNS WHERE TABLE_NAME=") +
                        TableLiteral(table) + QLatin1Char(' ') + OwnerCondition(QStringLiteral(" and OWNER="), schema) +
                        QStringLiteral(" order by COLUMN_ID");
    std::unique_ptr<TDbQuery> query = OpenCatalogQuery(sql);
    // Positions are resolved once by name before the loop reads each row by index.
    const int nameColumn = RequireField(*query, QStringLiteral("COLUMN_NAME"));
    const int typeColumn = RequireField(*query, QStringLiteral("DATA_TYPE"));
    const int lengthColumn = RequireField(*query, QStringLiteral("CHAR_LENGTH"));
    const int precisionColumn = RequireField(*query, QStringLiteral("DATA_PRECISION"));
    const int scaleColumn = RequireField(*query, QStringLiteral("DATA_SCALE"));
    const int nullableColumn = RequireField(*query, QStringLiteral("NULLABLE"));
    const int defaultColumn = RequireField(*query, QStringLiteral("DATA_DEFAULT"));
    for (; !query->eof(); query->next()) {
        const QString name = query->text(nameColumn);
        info.FieldNames << name;
        info.FieldTypes.SetValue(name, OracleTypeText(query->text(typeColumn), query->text(lengthColumn),
                                                      query->text(precisionColumn), query->text(scaleColumn)));
        // Only the catalog's "N" counts as NOT NULL and is stored as "-1"; anything else is stored
        // as "0".
        const bool notNull = query->text(nullableColumn) == QLatin1String("N");
        info.NotNull.SetValue(name, notNull ? QStringLiteral("-1") : QStringLiteral("0"));
        info.Defaults.SetValue(name, query->text(defaultColumn));
        info.Uniqueness.SetValue(name, QStringLiteral("No"));
    }
}

void TOracleDBDictionary::ReadOracleIndexes(const QString &schema, const QString &table, TTableInfo &info)
{
    // Indexes come from user_indexes, optionally filtered by TABLE_OWNER; each row is one column
    // of one index.
    const QString sql =
        QStringLiteral("SELECT c.column_name, i.index_name, i.uniqueness FROM user_ind_columns c, user_indexes i "
                       "where c.index_name=i.index_name and c.table_name=i.table_name and i.TABLE_NAME=") +
        TableLiteral(table) + QLatin1Char(' ') + OwnerCondition(QStringLiteral(" and i.TABLE_OWNER="), schema);
    std::unique_ptr<TDbQuery> query = OpenCatalogQuery(sql);
    const int columnColumn = RequireField(*query, QStringLiteral("COLUMN_NAME"));
    const int indexColumn = RequireField(*query, QStringLiteral("INDEX_NAME"));
    const int uniquenessColumn = RequireField(*query, QStringLiteral("UNIQUENESS"));
    for (; !query->eof(); query->next()) {
        const QString indexName = query->text(indexColumn);
        const QString column = query->text(columnColumn);
        // Rows of the same index accumulate its columns comma-joined, in the order the rows
        // arrive, so an index on A then B becomes "A,B".
        if (info.IndexColumns.Contains(indexName))
            info.IndexColumns.SetValue(indexName, info.IndexColumns.Value(indexName) + QLatin1Char(',') + column);
        else
            info.IndexColumns.SetValue(indexName, column);
        // Uniqueness is keyed by index name, in the same list that holds the per-column "No"
        // entries. Each row of an index rewrites the same value.
        const bool unique = query->text(uniquenessColumn) == QLatin1String("UNIQUE");
        info.Uniqueness.SetValue(indexName, unique ? QStringLiteral("UNIQUE") : QStringLiteral("NON_UNIQUE"));
    }
}

void TOracleDBDictionary::ReadPrimaryKey(const QString &schema, const QString &table, TTableInfo &info)
{
    // Only constraints of type 'P' count, and every column returned is marked "-1" in PrimaryKey.
    const QString sql =
        QStringLiteral("SELECT cols.column_name FROM all_constraints cons, all_cons_columns cols WHERE "
                       "cons.constraint_type = 'P' AND cons.constraint_name = cols.constraint_name AND "
                       "cons.table_name = cols.table_name AND cons.owner = cols.owner AND cons.table_name=") +
        TableLiteral(table) + QLatin1Char(' ') + OwnerCondition(QStringLiteral("AND cons.owner="), schema);
    for (const QString &column : CatalogColumn(sql))
        info.PrimaryKey.SetValue(column, QStringLiteral("-1"));
}

QString TOracleDBDictionary::OwnerCondition(const QString &prefix, const QString &schema) const
{
    // Quotes are stripped first, so "Hr" filters on Hr. An empty or blank schema gives no
    // condition at all, so no owner filter applies.
    const QString owner = TrimDequote(schema);
    if (owner.isEmpty())
        return QString();
    return prefix + CatalogLiteral(owner) + QLatin1Char(' ');
}

QString TOracleDBDictionary::TableLiteral(const QString &table) const
{
    // The table name is trimmed and dequoted before CatalogLiteral turns it into SQL text.
    return CatalogLiteral(TrimDequote(table));
}
