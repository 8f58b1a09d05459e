#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// Small text routines whose exact edge behaviour the file formats rely on.
// Comparisons are case-sensitive.
namespace StringUtil {

// The text before the first occurrence of the separator; empty when it does not occur.
QString SubStrBefore(const QString &text, const QString &separator);
// The text after the first occurrence of the separator; empty when it does not occur.
QString SubStrAfter(const QString &text, const QString &separator);
QString SubStrBetween(const QString &text, const QString &startMarker, const QString &endMarker);

// Trims blanks and control characters from both ends, then splits at every
// separator. An empty text gives one empty item; adjacent separators give
// empty items. The list is cleared first.
void SplitText(const QString &text, QChar separator, QStringList &list);

// Removes the enclosing quotes of a quoted name (doubled inner quotes become
// single), then a quote left alone at either end; two bare quotes become empty.
QString DequoteName(const QString &text, QChar quote);

// Non-overlapping occurrences, searching on after the end of each match.
int CountOccurrences(const QString &part, const QString &text);

// Two upper-case hexadecimal digits per byte.
QString BytesToHex(const QByteArray &bytes);

// The first (length - n) characters.
QString DropLastChars(const QString &text, int n);
// The text without its last character when that is the given one.
QString DropTrailingChar(const QString &text, QChar character);

} // namespace StringUtil
