/*
 * Joins and splits name lists as comma-separated text, quoting only the names that need it. Split
 * undoes Join, including for empty names and names with quotes or commas.
 */
#include "session/CommaText.h"

namespace {

const QChar Quote = QLatin1Char('"');
const QChar Comma = QLatin1Char(',');

bool NeedsQuotes(const QString &name)
{
    if (name.isEmpty())
        return true;
    for (const QChar c : name) {
        if (c.unicode() <= ' ' || c == Comma || c == Quote)
            return true;
    }
    return false;
}

bool IsBlank(QChar c)
{
    // Every code unit up to and including the space counts as blank, which covers control
    // characters.
    return c.unicode() <= ' ';
}

} // namespace

namespace CommaText {

QString Join(const QStringList &names)
{
    QStringList parts;
    parts.reserve(names.size());
    for (const QString &name : names) {
        if (NeedsQuotes(name)) {
            QString inner = name;
            // A quote inside the name is doubled. For example, a"b becomes "a""b".
            inner.replace(Quote, QStringLiteral("\"\""));
            parts << Quote + inner + Quote;
        } else {
            parts << name;
        }
    }
    return parts.join(Comma);
}

QStringList Split(const QString &text)
{
    QStringList names;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && IsBlank(text.at(i)))
        ++i;
    // Text of blanks only gives an empty list. A lone "," gives two empty names.
    if (i == size)
        return names;
    while (true) {
        QString name;
        while (i < size && IsBlank(text.at(i)))
            ++i;
        if (i < size && text.at(i) == Quote) {
            ++i;
            while (i < size) {
                if (text.at(i) == Quote) {
                    // Inside quotes, a doubled quote stands for one quote, and a single quote
                    // closes the name.
                    if (i + 1 < size && text.at(i + 1) == Quote) {
                        name += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += text.at(i++);
            }
        }
        const qsizetype restStart = i;
        while (i < size && text.at(i) != Comma)
            ++i;
        // The text after a closing quote, up to the next comma, is trimmed and appended. For
        // example, ` "a""b"x , c` splits into a"bx and c.
        name += text.mid(restStart, i - restStart).trimmed();
        names << name;
        if (i == size)
            break;
        ++i; // the comma
    }
    return names;
}

} // namespace CommaText
