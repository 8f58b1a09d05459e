/*
 * Scans the SQL once, left to right, tracking whether it is inside a single- or double-quoted run.
 * Outside one, a match of target that passes the end-boundary test is written as the replacement
 * and skipped over, so replacement text is never scanned again. Every other character is copied
 * unchanged.
 */
#include "schema/SqlLiteralReplacer.h"

namespace SqlLiteralReplacer {

namespace {

bool ContinuesIdentifier(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

bool MatchesAt(const QString &sql, qsizetype at, const QString &target)
{
    if (QStringView(sql).mid(at, target.size()) != target)
        return false;
    const qsizetype after = at + target.size();
    // An expression that ends in ")" or a quote needs no boundary.
    const bool endsLikeIdentifier = ContinuesIdentifier(target.back());
    // Example: target ":p_AB_0" inside ":p_AB_0X_0" is followed by "X" and is skipped; followed by
    // "," or the end of the text, it matches.
    return !endsLikeIdentifier || after >= sql.size() || !ContinuesIdentifier(sql.at(after));
}

} // namespace

QString ReplaceOutsideLiterals(const QString &sql, const QString &target, const QString &replacement)
{
    if (target.isEmpty())
        return sql;
    QString result;
    result.reserve(sql.size() + replacement.size());
    QChar quote;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        // Matching is tried before the quote test, so a target that itself holds a quoted format,
        // such as F(:p,'fmt'), is matched whole from its start.
        if (quote.isNull() && MatchesAt(sql, i, target)) {
            result += replacement;
            i += target.size();
            continue;
        }
        if (quote.isNull() && (c == QLatin1Char('\'') || c == QLatin1Char('"')))
            quote = c;
        else if (!quote.isNull() && c == quote)
            quote = QChar(); // a doubled quote closes and reopens: same state after both
        result += c;
        ++i;
    }
    return result;
}

} // namespace SqlLiteralReplacer
