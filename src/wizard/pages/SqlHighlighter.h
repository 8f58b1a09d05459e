#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>

// Colours SQL key words, quoted texts, numbers and comments.
class TSqlHighlighter : public QSyntaxHighlighter
{
public:
    explicit TSqlHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;

private:
    struct TRule
    {
        QRegularExpression Pattern;
        QTextCharFormat Format;
    };
    std::vector<TRule> m_rules;
};
