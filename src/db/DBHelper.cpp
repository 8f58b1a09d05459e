/*
 * Holds the dialect defaults that kinds override: names unquoted, quotes doubled in literals,
 * transactions with a commit every 1000 rows, ":"-prefixed parameters, no row limit and no test
 * query. QualifiedName and JoinQuoted build on the virtual QuoteName, so they follow a kind's
 * quoting. BuildMergeStatement throws unless a kind overrides it. GetStringToDateFunction throws
 * when a kind reports having such a function but keeps this version. CreateForKind makes a helper
 * by class name from the kind and the role "DBHelper"; CheckMergeArguments and DoubleQuoteName
 * serve kinds' overrides.
 */
#include "db/DBHelper.h"

#include "app/AppException.h"
#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"

#include <QRegularExpression>

QString TDBHelper::QuoteName(const QString &name) const
{
    return name;
}

QString TDBHelper::EscapeString(const QString &text) const
{
    QString escaped = text;
    // "O'Brien" becomes "O''Brien", which a single-quoted SQL literal reads back as O'Brien.
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return escaped;
}

bool TDBHelper::UseTransactions() const
{
    return true;
}

int TDBHelper::GetCommitInterval() const
{
    return 1000;
}

QString TDBHelper::BuildMergeStatement(const QString &, const QString &, const QStringList &, const QStringList &,
                                       const QString &) const
{
    throw AppException(QStringLiteral("Class: ") + ClassName() + QStringLiteral(" Should implement BuildMergeStatement"));
}

QString TDBHelper::GetParamExpr(const QString &paramName, const QString &) const
{
    // Parameter "ID" becomes ":ID"; the database type does not matter here.
    return QLatin1Char(':') + paramName;
}

QString TDBHelper::GetBlobParamExpr(const QString &paramName, const QString &) const
{
    return QLatin1Char(':') + paramName;
}

QString TDBHelper::GetCurrentTimeExpr() const
{
    return QString();
}

QString TDBHelper::GetStringToDateFunction(TFieldType) const
{
    // A kind that answers true must override this; one that answers false gets an empty text.
    if (HasStringToDateFunction())
        throw AppException(QStringLiteral("Class: ") + ClassName() +
                           QStringLiteral(" Should implement GetStringToDateFunction"));
    return QString();
}

QString TDBHelper::GetTestQuery() const
{
    return QString();
}

QString TDBHelper::LimitRows(const QString &sql, int) const
{
    return sql;
}

bool TDBHelper::SupportsRecordCountQuery(TDbConnection *, const QString &) const
{
    return true;
}

bool TDBHelper::HasSchemas() const
{
    return true;
}

bool TDBHelper::HasBooleanLiterals() const
{
    return false;
}

QString TDBHelper::QualifiedName(const QString &schema, const QString &table) const
{
    // Both parts are trimmed; " dbo " and "T" give "dbo.T" with the base quoting, and an empty or
    // blank schema gives just "T".
    const QString quotedTable = QuoteName(table.trimmed());
    const QString trimmedSchema = schema.trimmed();
    if (trimmedSchema.isEmpty())
        return quotedTable;
    return QuoteName(trimmedSchema) + QLatin1Char('.') + quotedTable;
}

QString TDBHelper::JoinQuoted(const QStringList &names) const
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &name : names)
        quoted << QuoteName(name);
    // Names are joined with a comma and no space: A and B give "A,B".
    return quoted.join(QLatin1Char(','));
}

std::unique_ptr<TDBHelper> TDBHelper::CreateForKind(const QString &kind)
{
    return TRttiUtil::CreateAs<TDBHelper>(QualifiedRoleClassName(kind, QStringLiteral("DBHelper")));
}

void TDBHelper::CheckMergeArguments(const QStringList &values, const QStringList &fields, const QString &keyField)
{
    if (fields.isEmpty())
        throw AppException(QStringLiteral("Can not build a MERGE statement without fields"));
    // Three fields with two values throws "3 fields but 2 values".
    if (values.size() != fields.size())
        throw AppException(QStringLiteral("Can not build a MERGE statement: %1 fields but %2 values")
                               .arg(fields.size())
                               .arg(values.size()));
    // The key must match a field name exactly, including its case.
    if (!fields.contains(keyField))
        throw AppException(QStringLiteral("Can not build a MERGE statement: key field \"%1\" is not among the fields")
                               .arg(keyField));
}

QString TDBHelper::DoubleQuoteName(const QString &name)
{
    // A plain or quoted identifier, optionally qualified, with at least one
    // quoted part: the caller quoted it already.
    static const QRegularExpression alreadyQuoted(QStringLiteral(
        R"(^(?=.*")(?:"(?:[^"]|"")*"|[A-Za-z_][A-Za-z0-9_$#@]*)(?:\.(?:"(?:[^"]|"")*"|[A-Za-z_][A-Za-z0-9_$#@]*))*$)"));
    // `dbo."Order"` is kept, `a"b` becomes `"a""b"`, and `dbo.Order`, which has no quote, is
    // wrapped whole as `"dbo.Order"`.
    if (alreadyQuoted.match(name).hasMatch())
        return name;
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}
