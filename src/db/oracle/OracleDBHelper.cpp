/*
 * Produces Oracle SQL text for the shared dialect interface: quoted names, a MERGE upsert built
 * line by line, date-conversion function names, a test query and ROWNUM row limits. For row
 * limits, regular expressions on the lower-cased text decide whether to append a condition or to
 * wrap the query.
 */
#include "db/oracle/OracleDBHelper.h"

#include <QRegularExpression>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A ROWNUM condition appended to these would bind to the wrong part of the
// statement (an OR operand, a subquery, one branch of a set operation) or
// land after ORDER BY, so such queries are wrapped instead.
bool NeedsWrappingForRowLimit(const QString &lowerSql)
{
    // Any "(" anywhere counts, as do the listed keywords as whole words, so even a function call
    // leads to wrapping.
    static const QRegularExpression complex(QStringLiteral(
        R"(\(|\bor\b|\border\s+by\b|\bgroup\s+by\b|\bhaving\b|\bunion\b|\bintersect\b|\bminus\b|\bconnect\s+by\b|\bfetch\b|\boffset\b)"));
    return complex.match(lowerSql).hasMatch();
}

bool HasWhereClause(const QString &lowerSql)
{
    static const QRegularExpression where(QStringLiteral(R"(\bwhere\b)"));
    return where.match(lowerSql).hasMatch();
}

} // namespace

QString TOracleDBHelper::QuoteName(const QString &name) const
{
    return DoubleQuoteName(name);
}

QString TOracleDBHelper::BuildMergeStatement(const QString &schema, const QString &table, const QStringList &values,
                                             const QStringList &fields, const QString &keyField) const
{
    CheckMergeArguments(values, fields, keyField);
    // Values pair with fields by position. The key's value goes into the ON clause and is left out
    // of SET.
    const int keyIndex = static_cast<int>(fields.indexOf(keyField));
    QStringList assignments;
    for (int i = 0; i < fields.size(); ++i) {
        if (i != keyIndex)
            assignments << QuoteName(fields[i]) + QLatin1Char('=') + values[i];
    }
    // For fields ID,NAME, values 1,'x' and key ID, the lines are: MERGE INTO <table> USING dual ON
    // ("ID"=1), WHEN MATCHED THEN UPDATE SET "NAME"='x', WHEN NOT MATCHED THEN INSERT
    // ("ID","NAME") and VALUES (1,'x'). They are joined by CRLF, and the values are pasted in as
    // SQL text.
    QStringList lines = {
        QStringLiteral("MERGE INTO ") + QualifiedName(schema, table) + QStringLiteral(" USING dual ON (") +
            QuoteName(keyField) + QLatin1Char('=') + values[keyIndex] + QLatin1Char(')'),
    };
    // A table of key columns only has nothing to update, and an empty SET
    // list is a syntax error.
    if (!assignments.isEmpty())
        lines << QStringLiteral("WHEN MATCHED THEN UPDATE SET ") + assignments.join(QLatin1Char(','));
    lines << QStringLiteral("WHEN NOT MATCHED THEN INSERT (") + JoinQuoted(fields) + QLatin1Char(')');
    lines << QStringLiteral("VALUES (") + values.join(QLatin1Char(',')) + QLatin1Char(')');
    return lines.join(kCrLf);
}

QString TOracleDBHelper::GetCurrentTimeExpr() const
{
    return QStringLiteral("sysdate");
}

bool TOracleDBHelper::HasStringToDateFunction() const
{
    return true;
}

QString TOracleDBHelper::GetStringToDateFunction(TFieldType fieldType) const
{
    // Date, time and datetime fields share to_date; any type not listed gives an empty name.
    switch (fieldType) {
    case ftDate:
    case ftTime:
    case ftDateTime:
        return QStringLiteral("to_date");
    case ftTimeStamp:
        return QStringLiteral("to_timestamp");
    case ftTimeStampOffset:
        return QStringLiteral("to_timestamp_tz");
    default:
        return QString();
    }
}

QString TOracleDBHelper::GetTestQuery() const
{
    return QStringLiteral("select sysdate from dual");
}

QString TOracleDBHelper::LimitRows(const QString &sql, int count) const
{
    const QString condition = QStringLiteral(" ROWNUM <= ") + QString::number(count);
    const QString lower = sql.toLower();
    // With count 10, "select a from t" becomes "select a from t where ROWNUM <= 10", and "...
    // where x=1" gains " and ROWNUM <= 10". A query with ORDER BY becomes "select * from (...)
    // where ROWNUM <= 10".
    if (NeedsWrappingForRowLimit(lower))
        return QStringLiteral("select * from (") + sql + QStringLiteral(") where") + condition;
    if (!HasWhereClause(lower))
        return sql + QStringLiteral(" where") + condition;
    return sql + QStringLiteral(" and") + condition;
}

bool TOracleDBHelper::SupportsRecordCountQuery(TDbConnection *, const QString &sql) const
{
    const QString lower = sql.toLower();
    // Only " pivot " and " unpivot " with a blank on each side are detected; the connection
    // argument is not consulted.
    return !lower.contains(QLatin1String(" pivot ")) && !lower.contains(QLatin1String(" unpivot "));
}
