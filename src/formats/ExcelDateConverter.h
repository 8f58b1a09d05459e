#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// Spreadsheet serial dates: a day count from 1899-12-30 with the time of day
// as the fraction ("45000" is 2023-03-15, "0.25" is 06:00).
//
// Numbers are read with the number settings given at construction (the
// process-wide ones by default), then with a "." decimal point. Their
// decimal point is taken once: asking the locale per value costs more than
// the whole conversion.
class TExcelDateConverter
{
public:
    TExcelDateConverter();
    explicit TExcelDateConverter(const QLocale &numberLocale);

    // Below 1: the time "hh:nn:ss"; otherwise "yyyy-mm-dd hh:nn:ss" when the
    // text has a ".", else "yyyy-mm-dd". Raises "'<text>' is not a valid
    // floating point value" for a text that is not a number (reading it as 0
    // would write midnight or 1899-12-30 without any error) and
    // "'<number>' is not a valid date and time" outside the years 1 to 9999.
    QString ToText(const QString &value) const;

private:
    double ReadNumber(const QString &value) const;

    QLocale m_numberLocale;
    QChar m_decimalPoint;
};
