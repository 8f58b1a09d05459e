/*
 * Rewrites SQL in one pass. Parts that the scanner reports as not code are copied unchanged. In
 * code, each "?" and each ":name" becomes a "?" marker whose name is recorded. The name rules in
 * nameLength keep casts, assignments and "x:1" forms as plain text.
 */
#include "db/access/SqlParamParser.h"

#include "db/access/SqlTextScanner.h"

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Length of the parameter name after the ":" at pos, 0 when this ":" is no parameter.
qsizetype nameLength(const QString &sql, qsizetype colon)
{
    const qsizetype start = colon + 1;
    if (start >= sql.size())
        return 0;
    if (colon > 0 && sql[colon - 1] == QLatin1Char(':'))
        return 0; // second colon of a "::" cast
    const QChar first = sql[start];
    // Rejects the first colon of "::" and ":=": in "a::int" neither colon starts a name.
    if (first == QLatin1Char(':') || first == QLatin1Char('='))
        return 0;
    if (!(first.isLetterOrNumber() || first == QLatin1Char('_')))
        return 0;
    // A ":" right after a name character and before a digit stays text, while "= :1" still yields
    // parameter "1".
    if (first.isDigit() && colon > 0 && isNameChar(sql[colon - 1]))
        return 0; // "x:1" is not a parameter
    qsizetype end = start;
    while (end < sql.size() && isNameChar(sql[end]))
        ++end;
    return end - start;
}

void addMarker(TSqlParamParser::TResult &result, const QString &name)
{
    result.sql += QLatin1Char('?');
    result.markerNames << name;
    // A plain "?" is always appended, so two unnamed markers count as two parameters, while ":a"
    // and ":A" share one.
    if (name.isEmpty() || !result.paramNames.contains(name, Qt::CaseInsensitive))
        result.paramNames << name;
}

} // namespace

TSqlParamParser::TResult TSqlParamParser::parse(const QString &sql)
{
    TResult result;
    result.sql.reserve(sql.size());
    qsizetype pos = 0;
    while (pos < sql.size()) {
        qsizetype end = pos;
        if (TSqlTextScanner::partAt(sql, pos, end) != TSqlTextScanner::pkCode) {
            result.sql += QStringView(sql).mid(pos, end - pos);
            pos = end;
            continue;
        }
        const QChar c = sql[pos];
        if (c == QLatin1Char('?')) {
            addMarker(result, QString());
            ++pos;
            continue;
        }
        if (c == QLatin1Char(':')) {
            const qsizetype length = nameLength(sql, pos);
            if (length > 0) {
                addMarker(result, sql.mid(pos + 1, length));
                pos += 1 + length;
                continue;
            }
        }
        result.sql += c;
        ++pos;
    }
    return result;
}
