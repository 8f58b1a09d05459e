#include "db/sqlite/SqliteDBDictionary.h"

#include "app/Log.h"
#include "app/Logger.h"
#include "db/access/DbQuery.h"

QString TSqliteDBDictionary::SchemaOrMain(const QString &schema)
{
    return schema.trimmed().isEmpty() ? MainSchema() : schema.trimmed();
}

QStringList TSqliteDBDictionary::GetSchemas()
{
    return {MainSchema()};
}

QString TSqliteDBDictionary::GetDefaultSchema()
{
    return MainSchema();
}

QStringList TSqliteDBDictionary::GetTables(const QString &schema)
{
    return TUniDBDictionary::GetTables(SchemaOrMain(schema));
}

QStringList TSqliteDBDictionary::GetViews(const QString &schema)
{
    return TUniDBDictionary::GetViews(SchemaOrMain(schema));
}

void TSqliteDBDictionary::GetConstraints(const QString &schema, const QString &table, TTableInfo &info)
{
    TLog::GetLogger()->Info(QStringLiteral("TSqliteDBDictionary.GetConstraints: ") + schema + QLatin1Char('.') + table);
    const QString sql = QStringLiteral("select name, pk from pragma_table_info(") + CatalogLiteral(table)
        + QLatin1Char(',') + CatalogLiteral(SchemaOrMain(schema)) + QStringLiteral(") order by cid");
    std::unique_ptr<TDbQuery> query = OpenCatalogQuery(sql);
    const int nameColumn = RequireField(*query, QStringLiteral("name"));
    const int keyColumn = RequireField(*query, QStringLiteral("pk"));
    for (; !query->eof(); query->next()) {
        // pk is 0 outside the key and the column's position in the key otherwise, so both columns
        // of a key (a, b) get "-1".
        const bool inKey = query->text(keyColumn).toInt() > 0;
        info.PrimaryKey.SetValue(query->text(nameColumn), inKey ? QStringLiteral("-1") : QStringLiteral("0"));
    }
}
