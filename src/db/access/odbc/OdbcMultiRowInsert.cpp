/*
 * Scans an INSERT once for its VALUES group and its marker counts, then repeats that group once
 * per row. Strings, quoted names and comments are left to TSqlTextScanner, so a '?' or a
 * parenthesis inside them counts for nothing.
 */
#include "db/access/odbc/OdbcMultiRowInsert.h"

#include "db/access/SqlTextScanner.h"

namespace {

// Servers cap the parameters of one statement (PostgreSQL: 65535).
constexpr int kMaxParameters = 32767;

// '$' counts as part of a word, so a name such as a$b is read as one word.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

struct TValuesGroup
{
    qsizetype open = -1;   // the "(" after VALUES
    qsizetype close = -1;  // its matching ")"
    // Markers before the group or after its ')' count as outside, and any such marker rules out
    // the expansion.
    int markersInside = 0;
    int markersOutside = 0;
    bool startsWithInsert = false;
    // Becomes false once anything other than blanks, semicolons or comments follows the group's
    // ')'.
    bool onlyTrailingBlanks = true;
};

TValuesGroup findValuesGroup(const QString &sql)
{
    TValuesGroup group;
    int depth = 0;
    bool seenWord = false;
    bool afterValues = false;
    qsizetype pos = 0;
    while (pos < sql.size()) {
        qsizetype end = pos;
        const TSqlTextScanner::TPartKind kind = TSqlTextScanner::partAt(sql, pos, end);
        if (kind != TSqlTextScanner::pkCode) {
            if (group.close >= 0 && kind != TSqlTextScanner::pkLineComment && kind != TSqlTextScanner::pkBlockComment)
                group.onlyTrailingBlanks = false;
            pos = end;
            continue;
        }
        const QChar c = sql[pos];
        if (group.close >= 0 && !c.isSpace() && c != QLatin1Char(';'))
            group.onlyTrailingBlanks = false;
        if (isWordChar(c)) {
            qsizetype wordEnd = pos;
            while (wordEnd < sql.size() && isWordChar(sql[wordEnd]))
                ++wordEnd;
            const QStringView word = QStringView(sql).mid(pos, wordEnd - pos);
            // Only the first word decides whether the statement is an INSERT.
            if (!seenWord)
                group.startsWithInsert = word.compare(QLatin1String("insert"), Qt::CaseInsensitive) == 0;
            seenWord = true;
            // VALUES counts only at depth zero and before a group is found, so a VALUES inside a
            // subquery or a second group is ignored.
            if (depth == 0 && group.open < 0 && word.compare(QLatin1String("values"), Qt::CaseInsensitive) == 0)
                afterValues = true;
            pos = wordEnd;
            continue;
        }
        if (c == QLatin1Char('?')) {
            if (group.open >= 0 && group.close < 0)
                ++group.markersInside;
            else
                ++group.markersOutside;
        } else if (c == QLatin1Char('(')) {
            // The first '(' at depth zero after VALUES opens the group. The column list's
            // parentheses come before VALUES and only move the depth.
            if (afterValues && depth == 0 && group.open < 0) {
                group.open = pos;
                afterValues = false;
            }
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
            if (depth == 0 && group.open >= 0 && group.close < 0)
                group.close = pos;
        } else if (!c.isSpace()) {
            // Any other punctuation between VALUES and '(' clears the flag.
            afterValues = false;
        }
        ++pos;
    }
    return group;
}

} // namespace

int TOdbcMultiRowInsert::maxRows(int markers)
{
    // Example: three markers per row allow 32767 / 3 = 10922 rows, and zero markers allow none.
    return markers > 0 ? kMaxParameters / markers : 0;
}

QString TOdbcMultiRowInsert::expand(const QString &sql, int markers, int rows)
{
    if (markers <= 0 || rows < 1 || rows > maxRows(markers))
        return QString();
    const TValuesGroup group = findValuesGroup(sql);
    // Example: "insert into t (a, b) values (?, ?)" with markers 2 has one group, two markers
    // inside it and none outside, so it expands.
    if (!group.startsWithInsert || group.open < 0 || group.close < 0 || !group.onlyTrailingBlanks
        || group.markersInside != markers || group.markersOutside != 0)
        return QString();
    const QStringView values = QStringView(sql).mid(group.open, group.close - group.open + 1);
    QString result;
    result.reserve(group.open + (values.size() + 2) * rows);
    // Everything after the group's ')' is dropped, which the scan allows only for blanks,
    // semicolons and comments. For three rows the text ends "values (?, ?), (?, ?), (?, ?)".
    result += QStringView(sql).left(group.open);
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            result += QLatin1String(", ");
        result += values;
    }
    return result;
}
