/*
 * Unwraps a quoted literal: one enclosing pair of the given quote is removed, and each doubled
 * quote inside becomes single.
 */
#include "formats/TextQuotes.h"

namespace TextQuotes {

QString StripEnclosing(const QString &text, QChar quote)
{
    if (text.size() < 2 || text.front() != quote || text.back() != quote)
        return text;
    QString inner = text.mid(1, text.size() - 2);
    const QString doubled(2, quote);
    if (inner.contains(doubled))
        inner.replace(doubled, QString(quote));
    return inner;
}

} // namespace TextQuotes
