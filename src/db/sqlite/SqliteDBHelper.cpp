/*
 * Supplies the SQLite spelling of the SQL pieces the generic helper asks for, with the same
 * quoting, limit and upsert forms as the PostgreSQL helper. It reports no string-to-date function
 * and no schemas.
 */
#include "db/sqlite/SqliteDBHelper.h"

#include "db/UpsertStatement.h"

QString TSqliteDBHelper::QuoteName(const QString &name) const
{
    return DoubleQuoteName(name);
}

QString TSqliteDBHelper::BuildMergeStatement(const QString &schema, const QString &table, const QStringList &values,
                                             const QStringList &fields, const QString &keyField) const
{
    CheckMergeArguments(values, fields, keyField);
    return BuildOnConflictUpsert(*this, schema, table, values, fields, keyField);
}

bool TSqliteDBHelper::HasStringToDateFunction() const
{
    return false;
}

QString TSqliteDBHelper::GetTestQuery() const
{
    // Needs no table, so it also works on a new, empty database file.
    return QStringLiteral("select sqlite_version()");
}

QString TSqliteDBHelper::LimitRows(const QString &sql, int count) const
{
    return sql + QStringLiteral(" limit ") + QString::number(count);
}

bool TSqliteDBHelper::HasSchemas() const
{
    return false;
}
