/*
 * Supplies the PostgreSQL spelling of the SQL pieces the generic helper asks for; each method
 * returns text or a flag and keeps no state. A merge is checked by CheckMergeArguments before
 * BuildOnConflictUpsert writes it.
 */
#include "db/postgres/PostgresDBHelper.h"

#include "db/UpsertStatement.h"

QString TPostgresDBHelper::QuoteName(const QString &name) const
{
    return DoubleQuoteName(name);
}

QString TPostgresDBHelper::BuildMergeStatement(const QString &schema, const QString &table, const QStringList &values,
                                               const QStringList &fields, const QString &keyField) const
{
    CheckMergeArguments(values, fields, keyField);
    return BuildOnConflictUpsert(*this, schema, table, values, fields, keyField);
}

bool TPostgresDBHelper::HasStringToDateFunction() const
{
    return true;
}

QString TPostgresDBHelper::GetStringToDateFunction(TFieldType fieldType) const
{
    // ftDate maps to to_date and the four time types to to_timestamp; any other type yields an
    // empty string.
    switch (fieldType) {
    case ftDate:
        return QStringLiteral("to_date");
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
    case ftTimeStampOffset:
        return QStringLiteral("to_timestamp");
    default:
        return QString();
    }
}

QString TPostgresDBHelper::GetTestQuery() const
{
    return QStringLiteral("select current_time");
}

QString TPostgresDBHelper::LimitRows(const QString &sql, int count) const
{
    // Appends the clause at the very end, so "select * from t" with 10 becomes "select * from t
    // limit 10".
    return sql + QStringLiteral(" limit ") + QString::number(count);
}

bool TPostgresDBHelper::HasBooleanLiterals() const
{
    return true;
}
