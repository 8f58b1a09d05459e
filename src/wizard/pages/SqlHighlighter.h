#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// SQL colouring for the SQL editors (the SQL window, the query page):
// keywords, numbers, string literals, quoted names, line comments and block
// comments across lines.
class TSqlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit TSqlHighlighter(QTextDocument *document);

    const QTextCharFormat &KeywordFormat() const { return m_keyword; }
    const QTextCharFormat &StringFormat() const { return m_string; }
    const QTextCharFormat &CommentFormat() const { return m_comment; }

protected:
    void highlightBlock(const QString &text) override;

private:
    enum TState { stNormal = 0, stInComment = 1, stInString = 2 };

    // Colours from pos to the end of what starts there; answers the end.
    qsizetype HighlightComment(const QString &text, qsizetype pos);
    qsizetype HighlightQuoted(const QString &text, qsizetype pos, QChar quote, const QTextCharFormat &format);
    void HighlightWords(const QString &text, qsizetype from, qsizetype to);

    QTextCharFormat m_keyword;
    QTextCharFormat m_number;
    QTextCharFormat m_string;
    QTextCharFormat m_name;
    QTextCharFormat m_comment;
    QRegularExpression m_words;
};
