#include "db/access/SqlTextScanner.h"

namespace {

qsizetype quotedEnd(const QString &sql, qsizetype pos, QChar close, bool backslashEscapes)
{
    const qsizetype size = sql.size();
    for (qsizetype i = pos + 1; i < size; ++i) {
        const QChar c = sql[i];
        if (backslashEscapes && c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == close) {
            if (i + 1 < size && sql[i + 1] == close && close != QLatin1Char(']')) {
                ++i; // doubled quote inside
                continue;
            }
            return i + 1;
        }
    }
    return size;
}

bool isTagChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// $tag$ or $$ at pos: the opening tag, else empty.
QString dollarTag(const QString &sql, qsizetype pos)
{
    if (pos > 0 && (isTagChar(sql[pos - 1]) || sql[pos - 1] == QLatin1Char('$')))
        return QString(); // part of a name such as a$b, or a positional $1
    qsizetype i = pos + 1;
    while (i < sql.size() && isTagChar(sql[i]))
        ++i;
    if (i >= sql.size() || sql[i] != QLatin1Char('$'))
        return QString();
    const QString tag = sql.mid(pos, i - pos + 1);
    if (tag.size() > 2 && tag[1].isDigit())
        return QString();
    return tag;
}

// Oracle's alternative quoting, q'[...]' (also nq'...'): after q' comes a
// delimiter; the literal ends at the closing delimiter followed by a quote.
// Brackets close with their partner, any other character with itself.
bool isQuoteOperator(const QString &sql, qsizetype quote)
{
    if (quote < 1 || (sql[quote - 1] != QLatin1Char('q') && sql[quote - 1] != QLatin1Char('Q')))
        return false;
    qsizetype before = quote - 2;
    if (before >= 0 && (sql[before] == QLatin1Char('n') || sql[before] == QLatin1Char('N')))
        --before;
    return before < 0 || !isTagChar(sql[before]);
}

QChar closingDelimiter(QChar open)
{
    switch (open.unicode()) {
    case '[': return QLatin1Char(']');
    case '(': return QLatin1Char(')');
    case '{': return QLatin1Char('}');
    case '<': return QLatin1Char('>');
    default: return open;
    }
}

// The end of a q'...' literal whose quote is at pos, or -1 when the text
// there is no such literal (no delimiter, or a blank one).
qsizetype quoteOperatorEnd(const QString &sql, qsizetype pos)
{
    if (pos + 1 >= sql.size() || sql[pos + 1].isSpace())
        return -1;
    const QChar close = closingDelimiter(sql[pos + 1]);
    for (qsizetype i = pos + 2; i + 1 < sql.size(); ++i)
        if (sql[i] == close && sql[i + 1] == QLatin1Char('\''))
            return i + 2;
    return sql.size();
}

} // namespace

TSqlTextScanner::TPartKind TSqlTextScanner::partAt(const QString &sql, qsizetype pos, qsizetype &end)
{
    end = pos;
    if (pos >= sql.size())
        return pkCode;
    const QChar c = sql[pos];
    const QChar nextChar = pos + 1 < sql.size() ? sql[pos + 1] : QChar();
    switch (c.unicode()) {
    case '\'': {
        if (isQuoteOperator(sql, pos)) {
            end = quoteOperatorEnd(sql, pos);
            if (end >= 0)
                return pkString;
        }
        const bool escapes = pos > 0 && (sql[pos - 1] == QLatin1Char('E') || sql[pos - 1] == QLatin1Char('e'))
            && (pos < 2 || !isTagChar(sql[pos - 2]));
        end = quotedEnd(sql, pos, QLatin1Char('\''), escapes);
        return pkString;
    }
    case '"':
        end = quotedEnd(sql, pos, QLatin1Char('"'), false);
        return pkQuotedName;
    case '`':
        end = quotedEnd(sql, pos, QLatin1Char('`'), false);
        return pkQuotedName;
    case '[':
        end = quotedEnd(sql, pos, QLatin1Char(']'), false);
        return pkQuotedName;
    case '-':
        if (nextChar == QLatin1Char('-')) {
            const qsizetype lineEnd = sql.indexOf(QLatin1Char('\n'), pos);
            end = lineEnd < 0 ? sql.size() : lineEnd;
            return pkLineComment;
        }
        return pkCode;
    case '/':
        if (nextChar == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), pos + 2);
            end = close < 0 ? sql.size() : close + 2;
            return pkBlockComment;
        }
        return pkCode;
    case '$': {
        const QString tag = dollarTag(sql, pos);
        if (tag.isEmpty())
            return pkCode;
        const qsizetype close = sql.indexOf(tag, pos + tag.size());
        end = close < 0 ? sql.size() : close + tag.size();
        return pkString;
    }
    default:
        return pkCode;
    }
}
