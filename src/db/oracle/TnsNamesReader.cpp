#include "db/oracle/TnsNamesReader.h"

#include "app/AppException.h"
#include "app/FileUtil.h"
#include "db/access/SqlTextScanner.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

// Deeper include chains than this are taken for a cycle the paths hide.
constexpr int MaxIncludeDepth = 32;

struct TTnsToken
{
    enum TKind { tkName, tkNumber, tkSymbol };
    TKind Kind;
    QString Text;
    qsizetype Start = 0;
    bool Spaced = false; // blanks, comments or quoted text before it
};

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// "#" at the start of a line or after anything but a name character begins
// a comment; inside a name ("A#B") it is part of the name.
QString WithoutHashComments(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line.at(i) == QLatin1Char('#') && (i == 0 || !IsNamePart(line.at(i - 1)))) {
                line.truncate(i);
                break;
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QList<TTnsToken> Tokenize(const QString &text)
{
    QList<TTnsToken> tokens;
    qsizetype pos = 0;
    bool spaced = true;
    while (pos < text.size()) {
        qsizetype end = pos;
        if (TSqlTextScanner::partAt(text, pos, end) != TSqlTextScanner::pkCode || text.at(pos).isSpace()) {
            pos = std::max(end, pos + 1);
            spaced = true;
            continue;
        }
        const QChar c = text.at(pos);
        end = pos + 1;
        TTnsToken::TKind kind = TTnsToken::tkSymbol;
        if (IsNameStart(c)) {
            kind = TTnsToken::tkName;
            while (end < text.size() && IsNamePart(text.at(end)))
                ++end;
        } else if (c.isDigit()) {
            kind = TTnsToken::tkNumber;
            while (end < text.size() && text.at(end).isDigit())
                ++end;
        }
        tokens.append({kind, text.mid(pos, end - pos), pos, spaced});
        spaced = false;
        pos = end;
    }
    return tokens;
}

QString Dequoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\''))
        && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return text;
}

// Walks the tokens at parenthesis depth 0: names up to "=", then a value.
class TEntryParser
{
public:
    TEntryParser(const QString &text, const QList<TTnsToken> &tokens) : m_text(text), m_tokens(tokens) {}

    // Calls onAliases(names) for each entry and onInclude(path) for each
    // IFILE entry.
    template<typename AliasesFn, typename IncludeFn>
    void Run(AliasesFn onAliases, IncludeFn onInclude)
    {
        qsizetype i = 0;
        while (i < m_tokens.size()) {
            const TTnsToken &token = m_tokens.at(i);
            if (token.Kind != TTnsToken::tkSymbol) {
                AddNamePart(token);
            } else if (token.Text == QLatin1String("=")) {
                EndName();
                i = SkipValue(i + 1, onAliases, onInclude);
                continue;
            } else if (token.Text == QLatin1String(",")) {
                EndName();
            } else if (token.Text == QLatin1String(".")) {
                if (token.Spaced || m_afterDot)
                    m_name.clear();
                m_afterDot = true;
            } else if (token.Text == QLatin1String("-")) {
                AddNamePart(token);
            } else {
                // A stray ")" or any other symbol outside a value ends the
                // name before it, which had no "=".
                m_name.clear();
                m_afterDot = false;
            }
            ++i;
        }
    }

private:
    void AddNamePart(const TTnsToken &token)
    {
        // A name apart from the one before starts afresh: the text before
        // it had no "=" and defines nothing.
        if (token.Spaced) {
            m_name.clear();
            m_afterDot = false;
        }
        if (m_afterDot) {
            m_afterDot = false;
            if (token.Kind != TTnsToken::tkName || token.Text.compare(QLatin1String("WORLD"), Qt::CaseInsensitive) != 0)
                m_name += QLatin1Char('.') + token.Text;
            return;
        }
        m_name += token.Text;
    }

    void EndName()
    {
        if (!m_name.isEmpty())
            m_names << m_name;
        m_name.clear();
        m_afterDot = false;
    }

    template<typename AliasesFn, typename IncludeFn>
    qsizetype SkipValue(qsizetype i, AliasesFn onAliases, IncludeFn onInclude)
    {
        const QStringList names = std::exchange(m_names, {});
        const bool include = names.size() == 1 && names.front().compare(QLatin1String("IFILE"), Qt::CaseInsensitive) == 0;
        if (i < m_tokens.size() && m_tokens.at(i).Text == QLatin1String("(")) {
            if (!names.isEmpty() && !include)
                onAliases(names);
            return SkipGroup(i);
        }
        // A bare value runs from the "=" to the end of its line; quoted text
        // in it is no token, so the text itself is read.
        const qsizetype valueStart = m_tokens.at(i - 1).Start + 1;
        qsizetype lineEnd = m_text.indexOf(QLatin1Char('\n'), valueStart);
        if (lineEnd < 0)
            lineEnd = m_text.size();
        if (include)
            onInclude(Dequoted(m_text.mid(valueStart, lineEnd - valueStart)));
        else if (!names.isEmpty())
            onAliases(names);
        while (i < m_tokens.size() && m_tokens.at(i).Start < lineEnd)
            ++i;
        return i;
    }

    // Past the ")" that closes the "(" at i; an unclosed group runs to the end.
    qsizetype SkipGroup(qsizetype i)
    {
        int depth = 0;
        for (; i < m_tokens.size(); ++i) {
            const QString &text = m_tokens.at(i).Text;
            if (text == QLatin1String("("))
                ++depth;
            else if (text == QLatin1String(")") && --depth == 0)
                return i + 1;
        }
        return i;
    }

    const QString &m_text;
    const QList<TTnsToken> &m_tokens;
    QString m_name;
    QStringList m_names;
    bool m_afterDot = false;
};

} // namespace

QStringList TTnsNamesReader::AliasesOfText(const QString &text, const QString &folder)
{
    const QString plain = WithoutHashComments(text);
    const QList<TTnsToken> tokens = Tokenize(plain);
    QStringList aliases;
    TEntryParser(plain, tokens)
        .Run([&](const QStringList &names) { aliases << names; },
             [&](const QString &path) {
                 if (!folder.isEmpty())
                     Include(path, folder, aliases);
             });
    return aliases;
}

QStringList TTnsNamesReader::AliasesOfFile(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString key = file.canonicalFilePath();
    if (key.isEmpty())
        return {};
    if (m_openFiles.contains(key) || m_openFiles.size() >= MaxIncludeDepth)
        throw AppException(QStringLiteral("The tnsnames file \"%1\" includes itself (IFILE).").arg(fileName));
    m_openFiles.insert(key);
    const QStringList aliases = AliasesOfText(FileUtil::ReadTextFile(fileName), file.absolutePath());
    m_openFiles.remove(key);
    return aliases;
}

void TTnsNamesReader::Include(const QString &path, const QString &folder, QStringList &aliases)
{
    if (path.isEmpty())
        return;
    const QString fileName = QDir(folder).absoluteFilePath(QDir::fromNativeSeparators(path));
    if (!QFileInfo(fileName).isFile())
        return;
    aliases << AliasesOfFile(fileName);
}
