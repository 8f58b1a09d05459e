#pragma once

#include "formats/DateFormatParser.h"

#include <QString>

// Tests on one column of sample rows, used to guess field types and date
// formats. Each answers false when there is no row or the column lies beyond
// the first row's last column. A value takes part when it is neither empty
// nor "N/A" (any case); the tests need at least one such value and stop at
// the first that fails.
namespace SampleColumns {

// Plain numbers: optional sign, digits, "." as the decimal point, optional exponent.
bool IsNumericColumn(const TSampleRows &rows, int column);
bool IsIntegerColumn(const TSampleRows &rows, int column);
// Floating-point numbers in the user's locale, or 64-bit integers.
bool IsFloatColumn(const TSampleRows &rows, int column);
// Any value (empty ones included) of 256 or more characters.
bool HasLongText(const TSampleRows &rows, int column);

// Whether a format detected for a column makes it a date column: neither
// undetectable, nor a spreadsheet number, nor "yyyymm" / "yymmdd", which
// plain numbers match as well.
bool IsDateColumnFormat(const QString &detectedFormat);

// Texts that are not values: empty or "N/A".
bool IsMissingValue(const QString &text);

} // namespace SampleColumns
