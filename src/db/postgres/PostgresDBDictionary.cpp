/*
 * Answers catalog questions for PostgreSQL by running SQL against the server's own catalog through
 * OpenCatalogQuery and CatalogColumn, with names embedded through CatalogLiteral. When the schema
 * argument is blank, SchemaCondition substitutes current_schema(), so the per-table queries then
 * read the session's current schema. GetTableInfo starts from the generic dictionary's result and
 * swaps in the column types from GetDBFieldTypes. GetConstraints records "-1" for yes and "0" for
 * no per column.
 */
#include "db/postgres/PostgresDBDictionary.h"

#include "app/Log.h"
#include "app/Logger.h"
#include "db/TableInfo.h"
#include "db/access/DbQuery.h"

// Builds a where-clause comparison. For example, column "n.nspname" with schema " sales " gives
// n.nspname= followed by the literal of "sales", and a blank schema gives
// n.nspname=current_schema().
QString TPostgresDBDictionary::SchemaCondition(const QString &column, const QString &schema) const
{
    const QString trimmed = schema.trimmed();
    return column + QLatin1Char('=') + (trimmed.isEmpty() ? QStringLiteral("current_schema()") : CatalogLiteral(trimmed));
}

QStringList TPostgresDBDictionary::GetSchemas()
{
    // The backslash escapes the LIKE wildcard underscore, so only names that really begin with
    // "pg_" are dropped; a schema called "pgdata" stays in the list.
    return CatalogColumn(QStringLiteral("select nspname from pg_namespace where nspname not like 'pg\\_%' "
                                        "and nspname <> 'information_schema' order by 1"));
}

QString TPostgresDBDictionary::GetDefaultSchema()
{
    // Any std::exception from the query is logged and swallowed; an empty or blank answer also
    // falls through to "public".
    try {
        const QStringList schemas = CatalogColumn(QStringLiteral("select current_schema()"));
        if (!schemas.isEmpty() && !schemas.first().trimmed().isEmpty())
            return schemas.first().trimmed();
    } catch (const std::exception &error) {
        TLog::GetLogger()->Error(QStringLiteral("TPostgresDBDictionary.GetDefaultSchema: ") + QString::fromUtf8(error.what()));
    }
    return PublicSchema();
}

TNameValueList TPostgresDBDictionary::GetDBFieldTypes(const QString &schema, const QString &table)
{
    TLog::GetLogger()->Info(QStringLiteral("TPostgresDBDictionary.GetDBFieldTypes: ") + schema + QLatin1Char('.') + table);
    // attnum > 0 skips system columns and attisdropped skips dropped ones. format_type keeps type
    // modifiers, e.g. "character varying(40)" or "numeric(12,2)". Rows come in column order.
    const QString sql = QStringLiteral("select a.attname, format_type(a.atttypid, a.atttypmod) as type_text "
                                       "from pg_attribute a join pg_class c on c.oid = a.attrelid "
                                       "join pg_namespace n on n.oid = c.relnamespace where ")
        + SchemaCondition(QStringLiteral("n.nspname"), schema) + QStringLiteral(" and c.relname=") + CatalogLiteral(table)
        + QStringLiteral(" and a.attnum > 0 and not a.attisdropped order by a.attnum");
    std::unique_ptr<TDbQuery> query = OpenCatalogQuery(sql);
    TNameValueList types;
    for (; !query->eof(); query->next())
        types.SetValue(query->text(0), query->text(1));
    return types;
}

std::unique_ptr<TTableInfo> TPostgresDBDictionary::GetTableInfo(const QString &schema, const QString &table)
{
    std::unique_ptr<TTableInfo> info = TUniDBDictionary::GetTableInfo(schema, table);
    // The driver reports internal names without lengths (bpchar, int4); the
    // server's own spelling keeps lengths, precisions and scales.
    const TNameValueList types = GetDBFieldTypes(schema, table);
    for (int i = 0; i < types.Count(); ++i) {
        // Only columns that the generic info already lists get a new type; a name found only in
        // the catalog is not added.
        if (info->FieldTypes.Contains(types.Name(i)))
            info->FieldTypes.SetValue(types.Name(i), types.ValueAt(i));
    }
    return info;
}

void TPostgresDBDictionary::GetConstraints(const QString &schema, const QString &table, TTableInfo &info)
{
    TLog::GetLogger()->Info(QStringLiteral("TPostgresDBDictionary.GetConstraints: ") + schema + QLatin1Char('.') + table);
    // in_key is 1 when the column belongs to the table's PRIMARY KEY constraint. generated is 1
    // for an identity column or for a default starting with nextval(, as a serial column has.
    // coalesce turns a missing default into '' so the LIKE gives false rather than null.
    const QString sql =
        QStringLiteral("select c.column_name, case when exists (select 1 from information_schema.table_constraints t "
                       "join information_schema.key_column_usage k on k.constraint_name = t.constraint_name "
                       "and k.constraint_schema = t.constraint_schema and k.table_name = t.table_name "
                       "where t.constraint_type = 'PRIMARY KEY' and t.table_schema = c.table_schema "
                       "and t.table_name = c.table_name and k.column_name = c.column_name) then 1 else 0 end as in_key, "
                       "case when c.is_identity = 'YES' or coalesce(c.column_default, '') like 'nextval(%' "
                       "then 1 else 0 end as generated from information_schema.columns c where ")
        + SchemaCondition(QStringLiteral("c.table_schema"), schema) + QStringLiteral(" and c.table_name=")
        + CatalogLiteral(table) + QStringLiteral(" order by c.ordinal_position");
    std::unique_ptr<TDbQuery> query = OpenCatalogQuery(sql);
    for (; !query->eof(); query->next()) {
        const QString column = query->text(0);
        info.PrimaryKey.SetValue(column, query->text(1).toInt() > 0 ? QStringLiteral("-1") : QStringLiteral("0"));
        info.Identity.SetValue(column, query->text(2).toInt() > 0 ? QStringLiteral("-1") : QStringLiteral("0"));
    }
}
