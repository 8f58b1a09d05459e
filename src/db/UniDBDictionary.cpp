/*
 * Lists tables and views by querying the access layer's "Tables" metadata with catalog, schema and
 * type filters, and renders the connection as display text. Each call needs a connection.
 */
#include "db/UniDBDictionary.h"

#include "db/ConnectionDisplayText.h"
#include "db/access/DbConnection.h"
#include "db/access/DbMetaData.h"

QString TUniDBDictionary::GetDisplayName() const
{
    return ConnectionDisplayText(RequireConnection());
}

QStringList TUniDBDictionary::GetTables(const QString &schema)
{
    return GetTablesOfType(schema, QStringLiteral("TABLE"));
}

QStringList TUniDBDictionary::GetViews(const QString &schema)
{
    return GetTablesOfType(schema, QStringLiteral("VIEW"));
}

QStringList TUniDBDictionary::GetTablesOfType(const QString &schema, const QString &tableType)
{
    TDbConnection &connection = RequireConnection();
    TDbMetaData meta(&connection);
    // The catalog filter is the connection's current database, so only that database's objects are
    // listed. The schema goes through PrepareName first.
    OpenMetaData(meta, QStringLiteral("Tables"),
                 {{QStringLiteral("TABLE_CATALOG"), connection.database()},
                  {QStringLiteral("TABLE_SCHEMA"), PrepareName(schema)},
                  {QStringLiteral("TABLE_TYPE"), tableType}});
    QStringList names;
    // Names keep the order in which the metadata service returns the rows.
    for (; !meta.eof(); meta.next())
        names << meta.fieldText(QStringLiteral("TABLE_NAME"));
    return names;
}
