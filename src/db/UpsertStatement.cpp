/*
 * Builds an insert with an on-conflict clause, using the helper to quote and qualify names. The
 * values are joined as given, so the caller passes literals already formatted.
 */
#include "db/UpsertStatement.h"

#include "db/DBHelper.h"

QString BuildOnConflictUpsert(const TDBHelper &helper, const QString &schema, const QString &table,
                              const QStringList &values, const QStringList &fields, const QString &keyField)
{
    QStringList assignments;
    for (const QString &field : fields) {
        // Every column but the key is overwritten from the rejected row: fields a,b with key a
        // give b=excluded.b.
        if (field != keyField)
            assignments << helper.QuoteName(field) + QStringLiteral("=excluded.") + helper.QuoteName(field);
    }
    QString sql = QStringLiteral("insert into ") + helper.QualifiedName(schema, table) + QStringLiteral(" (")
        + helper.JoinQuoted(fields) + QStringLiteral(")\r\nvalues (") + values.join(QLatin1Char(','))
        + QStringLiteral(")\r\non conflict (") + helper.QuoteName(keyField) + QLatin1Char(')');
    // When the key is the only column there is nothing to set, and "do nothing" keeps the existing
    // row.
    if (assignments.isEmpty())
        return sql + QStringLiteral(" do nothing");
    return sql + QStringLiteral(" do update set ") + assignments.join(QLatin1Char(','));
}
