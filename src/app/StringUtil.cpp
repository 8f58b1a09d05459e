#include "app/StringUtil.h"

namespace StringUtil {

QString SubStrBefore(const QString &text, const QString &separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QString() : text.left(at);
}

QString SubStrAfter(const QString &text, const QString &separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QString() : text.mid(at + separator.size());
}

QString SubStrBetween(const QString &text, const QString &startMarker, const QString &endMarker)
{
    return SubStrBefore(SubStrAfter(text, startMarker), endMarker);
}

namespace {

// Blanks and control characters, the set the platform's Trim removes.
bool IsTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

QString TrimBlanksAndControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsTrimmed(text.at(first)))
        ++first;
    while (last > first && IsTrimmed(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// The platform's dequoting: drops the opening quote, turns doubled quotes
// into one and stops at the closing quote. When nothing is extracted, or the
// extraction ran to the end of a text that is not enclosed in quotes, the
// text comes back unchanged.
QString PlatformDequote(const QString &text, QChar quote)
{
    QString result;
    qsizetype i = 1;
    while (i < text.size()) {
        if (text.at(i) == quote) {
            if (i + 1 < text.size() && text.at(i + 1) == quote) {
                result += quote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        result += text.at(i);
        ++i;
    }
    const bool consumedAll = i >= text.size();
    const bool enclosed = text.endsWith(quote);
    if ((result.isEmpty() || consumedAll) && !enclosed)
        return text;
    return result;
}

} // namespace

void SplitText(const QString &text, QChar separator, QStringList &list)
{
    list.clear();
    list = TrimBlanksAndControls(text).split(separator, Qt::KeepEmptyParts);
}

QString DequoteName(const QString &text, QChar quote)
{
    QString result = text.startsWith(quote) ? PlatformDequote(text, quote) : text;
    if (result.startsWith(quote) && !result.endsWith(quote))
        result.remove(0, 1);
    if (result.endsWith(quote) && !result.startsWith(quote))
        result.chop(1);
    if (result == QString(2, quote))
        return QString();
    return result;
}

int CountOccurrences(const QString &part, const QString &text)
{
    if (part.isEmpty())
        return 0;
    int count = 0;
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

QString BytesToHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString DropLastChars(const QString &text, int n)
{
    return text.left(qMax<qsizetype>(0, text.size() - n));
}

QString DropTrailingChar(const QString &text, QChar character)
{
    return text.endsWith(character) ? text.chopped(1) : text;
}

} // namespace StringUtil
