/*
 * Colours SQL one text block at a time for QSyntaxHighlighter. highlightBlock scans for the start
 * of a line comment, a block comment or quoted text. The plain code before each goes to
 * HighlightWords, and the construct itself to HighlightComment or HighlightQuoted, which return
 * where it ends so the scan resumes there. An unclosed block comment or single-quoted string is
 * stored as the block state. The next block reads that state through previousBlockState and
 * continues the colouring from its first character.
 */
#include "wizard/pages/SqlHighlighter.h"

#include <QSet>

namespace {

const QSet<QString> &Keywords()
{
    // Built once on first use; the words are lowercase, so lookups lowercase the matched word
    // first.
    static const QSet<QString> words = [] {
        const char *list[] = {
            "add", "all", "alter", "and", "any", "as", "asc", "begin", "between", "by", "case", "cast", "check",
            "column", "commit", "constraint", "create", "cross", "current_date", "current_timestamp", "declare",
            "default", "define", "delete", "desc", "distinct", "drop", "else", "end", "exists", "fetch", "first",
            "for", "foreign", "from", "full", "function", "grant", "group", "having", "identity", "if", "in", "index",
            "inner", "insert", "intersect", "into", "is", "join", "key", "left", "like", "limit", "merge", "minus",
            "not", "null", "offset", "on", "or", "order", "outer", "pragma", "primary", "procedure", "references",
            "replace", "revoke", "right", "rollback", "rows", "schema", "select", "sequence", "set", "table", "then",
            "to", "trigger", "truncate", "union", "unique", "update", "using", "values", "view", "when", "where",
            "with"};
        QSet<QString> set;
        for (const char *word : list)
            set.insert(QString::fromLatin1(word));
        return set;
    }();
    return words;
}

} // namespace

TSqlHighlighter::TSqlHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document), m_words(QStringLiteral("\\b[A-Za-z_][A-Za-z0-9_$#]*\\b|\\b\\d+(\\.\\d+)?\\b"))
{
    m_keyword.setForeground(QColor(0, 0, 160));
    m_keyword.setFontWeight(QFont::Bold);
    m_number.setForeground(QColor(128, 0, 128));
    m_string.setForeground(QColor(160, 0, 0));
    m_name.setForeground(QColor(0, 110, 110));
    m_comment.setForeground(QColor(0, 128, 0));
    m_comment.setFontItalic(true);
}

void TSqlHighlighter::highlightBlock(const QString &text)
{
    // Starts from normal, so a block stays normal unless a helper finds an unclosed construct and
    // overrides this.
    setCurrentBlockState(stNormal);
    qsizetype pos = 0;
    if (previousBlockState() == stInComment)
        pos = HighlightComment(text, 0);
    else if (previousBlockState() == stInString)
        pos = HighlightQuoted(text, -1, QLatin1Char('\''), m_string);
    qsizetype codeStart = pos;
    while (pos < text.size()) {
        const QChar c = text[pos];
        const QChar next = pos + 1 < text.size() ? text[pos + 1] : QChar();
        const bool lineComment = c == QLatin1Char('-') && next == QLatin1Char('-');
        const bool blockComment = c == QLatin1Char('/') && next == QLatin1Char('*');
        const bool quote = c == QLatin1Char('\'') || c == QLatin1Char('"');
        if (!lineComment && !blockComment && !quote) {
            ++pos;
            continue;
        }
        // Plain code between the previous construct and this one gets keyword and number colours
        // before this construct is handled.
        HighlightWords(text, codeStart, pos);
        if (lineComment) {
            setFormat(static_cast<int>(pos), static_cast<int>(text.size() - pos), m_comment);
            // The rest of the line is comment, and the state stays normal because a line comment
            // ends with its block.
            return;
        }
        pos = blockComment ? HighlightComment(text, pos)
                           : HighlightQuoted(text, pos, c, c == QLatin1Char('\'') ? m_string : m_name);
        codeStart = pos;
    }
    // Colours the words after the last construct; if that construct reached the end of the line,
    // from equals to and nothing happens.
    HighlightWords(text, codeStart, text.size());
}

qsizetype TSqlHighlighter::HighlightComment(const QString &text, qsizetype pos)
{
    const qsizetype close = text.indexOf(QStringLiteral("*/"), pos == 0 && previousBlockState() == stInComment ? 0 : pos + 2);
    const qsizetype end = close < 0 ? text.size() : close + 2;
    setFormat(static_cast<int>(pos), static_cast<int>(end - pos), m_comment);
    if (close < 0)
        setCurrentBlockState(stInComment);
    return end;
}

// pos -1: the line continues a string literal of an earlier line.
qsizetype TSqlHighlighter::HighlightQuoted(const QString &text, qsizetype pos, QChar quote, const QTextCharFormat &format)
{
    qsizetype i = pos + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            // A doubled quote is an escaped quote inside the literal: in 'it''s' the scan skips
            // the pair and stops at the final quote.
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            break;
        }
        ++i;
    }
    const qsizetype start = std::max<qsizetype>(pos, 0);
    // The closing quote is included; when none was found, i equals the length and end is clamped
    // to it.
    const qsizetype end = std::min(i + 1, text.size());
    setFormat(static_cast<int>(start), static_cast<int>(end - start), format);
    // Only single-quoted strings carry over to the next block; an unclosed double-quoted name ends
    // with its line.
    if (i >= text.size() && quote == QLatin1Char('\''))
        setCurrentBlockState(stInString);
    return end;
}

void TSqlHighlighter::HighlightWords(const QString &text, qsizetype from, qsizetype to)
{
    if (from >= to)
        return;
    // Cutting the text at to keeps matches from running into the comment or quote that follows;
    // matching begins at from.
    QRegularExpressionMatchIterator matches = m_words.globalMatch(text.left(to), from);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString word = match.captured(0);
        // Identifiers cannot start with a digit, so a leading digit means the number branch
        // matched.
        if (word[0].isDigit())
            setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), m_number);
        else if (Keywords().contains(word.toLower()))
            setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), m_keyword);
    }
}
