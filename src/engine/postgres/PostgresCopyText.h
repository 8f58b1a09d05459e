#pragma once

#include <QByteArray>

class TDbParamArray;
class TDbValue;

// The text format of COPY ... FROM STDIN: one line per row, values by
// tabs, \N for NULL (an empty text stays empty), backslash escapes for
// backslashes, tabs and line breaks, byte strings as \x hex.
class TPostgresCopyText
{
public:
    // One row of the array with its line end.
    static QByteArray Line(const TDbParamArray &rows, int row);
    static void AppendValue(QByteArray &line, const TDbValue &value);

private:
    static void AppendEscaped(QByteArray &line, const QByteArray &utf8);
};
