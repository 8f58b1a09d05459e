#include "wizard/pages/SqlHighlighter.h"

TSqlHighlighter::TSqlHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    QTextCharFormat keyword;
    keyword.setForeground(QColor(0, 0, 160));
    keyword.setFontWeight(QFont::Bold);
    QTextCharFormat quoted;
    quoted.setForeground(QColor(160, 0, 0));
    QTextCharFormat number;
    number.setForeground(QColor(0, 120, 120));
    QTextCharFormat comment;
    comment.setForeground(QColor(0, 128, 0));
    comment.setFontItalic(true);
    const QString keywords = QStringLiteral(
        "select|from|where|and|or|not|in|is|null|like|between|join|inner|left|right|full|outer|cross|on|as|group|by|"
        "order|having|union|all|distinct|case|when|then|else|end|exists|with|asc|desc|limit|fetch|first|rows|only|"
        "insert|into|values|update|set|delete|create|table|view|drop|alter|count|sum|min|max|avg|cast");
    m_rules.push_back({QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(keywords),
                                          QRegularExpression::CaseInsensitiveOption),
                       keyword});
    m_rules.push_back({QRegularExpression(QStringLiteral("\\b\\d+(\\.\\d+)?\\b")), number});
    m_rules.push_back({QRegularExpression(QStringLiteral("'([^']|'')*'?")), quoted});
    m_rules.push_back({QRegularExpression(QStringLiteral("--[^\\n]*")), comment});
}

void TSqlHighlighter::highlightBlock(const QString &text)
{
    for (const TRule &rule : m_rules) {
        auto matches = rule.Pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), rule.Format);
        }
    }
}
