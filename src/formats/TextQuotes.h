#pragma once

#include <QChar>
#include <QString>

// Quote handling shared by the number and date parsers: values often arrive
// as quoted SQL or CSV literals ('3.5', "2020-01-05").
namespace TextQuotes {

// When the text starts and ends with the quote character (and is at least
// two characters long), the inner text with doubled quotes made single;
// otherwise the text unchanged.
QString StripEnclosing(const QString &text, QChar quote);

} // namespace TextQuotes
