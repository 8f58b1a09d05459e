#pragma once

#include <QString>

// Spreadsheet serial dates: a day count from 1899-12-30 with the time of day
// as the fraction ("45000" is 2023-03-15, "0.25" is 06:00).
namespace ExcelSerialDate {

// Below 1: the time "hh:nn:ss"; otherwise "yyyy-mm-dd hh:nn:ss" when the
// text has a ".", else "yyyy-mm-dd". The number is read with the
// process-wide number settings, then with a "." decimal point. Raises
// "'<text>' is not a valid floating point value" for a text that is not a
// number and "'<number>' is not a valid date and time" outside the years 1
// to 9999.
QString ToText(const QString &value);

} // namespace ExcelSerialDate
