#pragma once

#include <QString>

// The texts of SQLite values as the reader hands them out, made with as
// little work as the value allows: most texts are ASCII and most numbers
// have few digits, and each is read once per row.
class TSqliteValueText
{
public:
    // The characters of UTF-8 bytes.
    static QString fromUtf8(const char *data, qsizetype size);
    // The shortest text that reads back as the same double, exactly as
    // QString::number(value, 'g', QLocale::FloatingPointShortest) writes it.
    static QString fromDouble(double value);
};
