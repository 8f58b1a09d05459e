/*
 * Splits a script into statements at ";" in code and at lines holding only "/", skipping literals,
 * quoted names and comments through the text scanner. TSplitter walks the text once and feeds each
 * word of the current statement to a TStatementScan. At the statement's first ";" that scan
 * decides from those words whether the statement is a procedural block. A block keeps its later
 * ";" inside it until a "/" line. Each finished statement is stored trimmed with the 1-based line
 * of its first non-blank character, and the scan is reset for the next one.
 */
#include "db/access/SqlScriptSplitter.h"

#include "db/access/SqlTextScanner.h"

#include <QStringList>

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Oracle ends a PL/SQL block with a line holding only "/".
bool isSlashLine(const QString &script, qsizetype lineStart, qsizetype &lineEnd)
{
    // lineEnd is left at the "\n" or at the end, so the caller resumes on that newline and sees a
    // line start after it.
    lineEnd = script.indexOf(QLatin1Char('\n'), lineStart);
    if (lineEnd < 0)
        lineEnd = script.size();
    return QStringView(script).mid(lineStart, lineEnd - lineStart).trimmed() == QLatin1String("/");
}

// Scans one statement and decides, at its first ";", whether that ";" ends
// it or belongs to a procedural block that runs to a "/" line.
class TStatementScan
{
public:
    void addWord(const QString &word) { m_words << word.toLower(); }
    void noteAsIsBody(bool codeFollows) { m_asIsCode = m_asIsCode || codeFollows; }
    bool hasCode() const { return !m_words.isEmpty() || m_otherCode; }
    void noteOtherCode() { m_otherCode = true; }

    // Called at each ";" in code: true when it ends the statement.
    bool semicolonEnds()
    {
        // The choice is made once, from the words seen before the first ";", and every later ";"
        // of the statement reuses it.
        if (!m_decided) {
            m_block = isProceduralBlock();
            m_decided = true;
        }
        return !m_block;
    }

private:
    bool isProceduralBlock() const
    {
        if (m_words.isEmpty())
            return false;
        const QString &first = m_words.first();
        if (first == QLatin1String("declare"))
            return !isDeclareStatement();
        if (first == QLatin1String("begin"))
            return !isTransactionBegin();
        if (first != QLatin1String("create"))
            return false;
        static const QStringList modifiers = {"or", "replace", "editionable", "noneditionable", "and", "compile"};
        int i = 1;
        // Skips the prefix words, so "create or replace editionable procedure" reaches "procedure"
        // as the object.
        while (i < m_words.size() && modifiers.contains(m_words[i]))
            ++i;
        if (i >= m_words.size())
            return false;
        const QString &object = m_words[i];
        const bool hasBlockWord = m_words.contains(QLatin1String("begin")) || m_words.contains(QLatin1String("declare"));
        if (object == QLatin1String("trigger"))
            return hasBlockWord;
        // In "CREATE PROCEDURE p IS x NUMBER; BEGIN", the IS followed by code marks a block before
        // BEGIN is seen.
        if (object == QLatin1String("function") || object == QLatin1String("procedure")
            || object == QLatin1String("package") || object == QLatin1String("type"))
            return hasBlockWord || m_asIsCode;
        return false;
    }

    // DECLARE GLOBAL TEMPORARY TABLE (DB2) and DECLARE name [options]
    // CURSOR (PostgreSQL) are single statements, not the start of a block.
    bool isDeclareStatement() const
    {
        if (m_words.size() < 2)
            return false;
        if (m_words[1] == QLatin1String("global"))
            return true;
        static const QStringList cursorOptions = {"binary", "insensitive", "asensitive", "scroll", "no"};
        qsizetype i = 2;
        while (i < m_words.size() && cursorOptions.contains(m_words[i]))
            ++i;
        // In "DECLARE c SCROLL CURSOR FOR ...", options after the name are skipped up to "cursor";
        // "DECLARE x NUMBER;" finds no cursor and opens a block.
        return m_words[1] != QLatin1String("cursor") && i < m_words.size() && m_words[i] == QLatin1String("cursor");
    }

    bool isTransactionBegin() const
    {
        static const QStringList transactionWords = {"transaction", "work", "isolation", "read", "deferrable", "not"};
        // Only the word after BEGIN is checked: "BEGIN" alone or "BEGIN WORK" is a transaction,
        // while "BEGIN p(1);" is a block that runs to a "/" line.
        return m_words.size() == 1 || transactionWords.contains(m_words[1]);
    }

    QStringList m_words;
    bool m_asIsCode = false;
    bool m_otherCode = false;
    bool m_decided = false;
    bool m_block = false;
};

class TSplitter
{
public:
    explicit TSplitter(const QString &script) : m_script(script) {}

    std::vector<TSqlScriptSplitter::TStatement> run()
    {
        qsizetype pos = 0;
        bool atLineStart = true;
        while (pos < m_script.size()) {
            qsizetype lineEnd = 0;
            // The statement before the "/" line is finished here; if a ";" already ended it, the
            // scan holds no code and nothing more is stored.
            if (atLineStart && isSlashLine(m_script, pos, lineEnd)) {
                finish(pos);
                pos = lineEnd;
                m_start = pos;
                continue;
            }
            const QChar c = m_script[pos];
            atLineStart = c == QLatin1Char('\n');
            qsizetype end = pos;
            const TSqlTextScanner::TPartKind kind = TSqlTextScanner::partAt(m_script, pos, end);
            const bool comment = kind == TSqlTextScanner::pkLineComment || kind == TSqlTextScanner::pkBlockComment;
            if (!m_scan.hasCode() && !comment && !c.isSpace() && c != QLatin1Char(';'))
                m_start = pos; // leading blanks and comments are not part of the statement
            if (kind != TSqlTextScanner::pkCode) {
                if (kind == TSqlTextScanner::pkString || kind == TSqlTextScanner::pkQuotedName)
                    m_scan.noteOtherCode();
                // A literal or comment part clears the line start, so a "/" after it on the same
                // line is not a slash line.
                atLineStart = false;
                pos = end;
                continue;
            }
            if (c == QLatin1Char(';')) {
                if (m_scan.semicolonEnds()) {
                    finish(pos);
                    // The next statement starts after the ";"; leading blanks are skipped later,
                    // when the first code character resets m_start.
                    m_start = pos + 1;
                }
                ++pos;
                continue;
            }
            if (isWordChar(c)) {
                pos = readWord(pos);
                continue;
            }
            if (!c.isSpace())
                m_scan.noteOtherCode();
            ++pos;
        }
        finish(m_script.size());
        return std::move(m_statements);
    }

private:
    qsizetype readWord(qsizetype pos)
    {
        qsizetype end = pos;
        while (end < m_script.size() && isWordChar(m_script[end]))
            ++end;
        const QString word = m_script.mid(pos, end - pos);
        m_scan.addWord(word);
        // AS or IS directly followed by code marks a routine body; followed by a string, it does
        // not.
        if (word.compare(QLatin1String("as"), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String("is"), Qt::CaseInsensitive) == 0)
            m_scan.noteAsIsBody(codeFollows(end));
        return end;
    }

    // Whether the next thing after blanks and comments is code (not a string body).
    bool codeFollows(qsizetype pos) const
    {
        while (pos < m_script.size()) {
            if (m_script[pos].isSpace()) {
                ++pos;
                continue;
            }
            qsizetype end = pos;
            const TSqlTextScanner::TPartKind kind = TSqlTextScanner::partAt(m_script, pos, end);
            if (kind == TSqlTextScanner::pkLineComment || kind == TSqlTextScanner::pkBlockComment) {
                pos = end;
                continue;
            }
            return kind == TSqlTextScanner::pkCode;
        }
        return false;
    }

    void finish(qsizetype end)
    {
        // Statements with no code, such as the empty one between ";;" or a trailing comment, are
        // dropped; the scan is reset either way.
        if (m_scan.hasCode()) {
            const QString text = m_script.mid(m_start, end - m_start);
            qsizetype first = m_start;
            while (first < end && m_script[first].isSpace())
                ++first;
            TSqlScriptSplitter::TStatement statement;
            statement.sql = text.trimmed();
            statement.line = lineAt(first);
            m_statements.push_back(std::move(statement));
        }
        m_scan = TStatementScan();
    }

    // Statements come in text order, so lines are counted incrementally.
    int lineAt(qsizetype pos)
    {
        m_linesCounted += static_cast<int>(QStringView(m_script).mid(m_countedTo, pos - m_countedTo).count(QLatin1Char('\n')));
        m_countedTo = pos;
        return m_linesCounted + 1;
    }

    const QString &m_script;
    qsizetype m_start = 0;
    qsizetype m_countedTo = 0;
    int m_linesCounted = 0;
    TStatementScan m_scan;
    std::vector<TSqlScriptSplitter::TStatement> m_statements;
};

} // namespace

std::vector<TSqlScriptSplitter::TStatement> TSqlScriptSplitter::split(const QString &script)
{
    return TSplitter(script).run();
}
