/*
 * Produces DB2 SQL text for the generic helper. Identifiers are double-quoted, and an upsert is a
 * MERGE whose source is one VALUES row. A row limit appends a fetch-first clause. Record-count
 * queries are offered unless the connected server reports version 6.
 */
#include "db/db2/DB2DBHelper.h"

#include "db/db2/DB2RecordCounter.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

} // namespace

QString TDB2DBHelper::QuoteName(const QString &name) const
{
    return DoubleQuoteName(name);
}

QString TDB2DBHelper::BuildMergeStatement(const QString &schema, const QString &table, const QStringList &values,
                                          const QStringList &fields, const QString &keyField) const
{
    // The arguments are checked before any text is built.
    CheckMergeArguments(values, fields, keyField);
    QStringList sourceColumns;
    QStringList assignments;
    // Example: fields a,b with key a give UPDATE SET tab."a"=merge."a",tab."b"=merge."b" and
    // INSERT ("a","b") VALUES (merge."a",merge."b"). The key field is assigned in the update, too.
    for (const QString &field : fields) {
        const QString quoted = QuoteName(field);
        sourceColumns << QStringLiteral("merge.") + quoted;
        assignments << QStringLiteral("tab.") + quoted + QStringLiteral("=merge.") + quoted;
    }
    const QString fieldList = JoinQuoted(fields);
    const QString key = QuoteName(keyField);
    const QStringList lines = {
        QStringLiteral("MERGE INTO ") + QualifiedName(schema, table) + QStringLiteral(" AS tab"),
        QStringLiteral("USING (VALUES"),
        kTab + QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')'),
        QStringLiteral(") AS merge (") + fieldList + QLatin1Char(')'),
        QStringLiteral("ON tab.") + key + QStringLiteral(" = merge.") + key,
        QStringLiteral("WHEN MATCHED THEN"),
        kTab + QStringLiteral("UPDATE SET ") + assignments.join(QLatin1Char(',')),
        QStringLiteral("WHEN NOT MATCHED THEN"),
        kTab + QStringLiteral("INSERT (") + fieldList + QLatin1Char(')'),
        kTab + QStringLiteral("VALUES (") + sourceColumns.join(QLatin1Char(',')) + QLatin1Char(')'),
    };
    // The lines are joined by CRLF, with no line end after the last one.
    return lines.join(kCrLf);
}

bool TDB2DBHelper::HasStringToDateFunction() const
{
    return true;
}

QString TDB2DBHelper::GetStringToDateFunction(TFieldType) const
{
    return QStringLiteral("TIMESTAMP_FORMAT");
}

QString TDB2DBHelper::GetTestQuery() const
{
    return QStringLiteral("select current time from (values 1) as test");
}

QString TDB2DBHelper::LimitRows(const QString &sql, int count) const
{
    // The clause is appended to the end and the count is not checked: "select * from t" with 10
    // gives "select * from t fetch first 10 rows only".
    return sql + QStringLiteral(" fetch first ") + QString::number(count) + QStringLiteral(" rows only");
}

bool TDB2DBHelper::SupportsRecordCountQuery(TDbConnection *connection, const QString &) const
{
    // A fresh counter is made on each call, so the server version is read from the catalog every
    // time. An unreadable version is empty, does not start with '6', and so counts as supported.
    TDB2RecordCounter counter;
    counter.SetConnection(connection);
    return !counter.IsVersion6();
}
