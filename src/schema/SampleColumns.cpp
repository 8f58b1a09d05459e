/*
 * Tests a column of sample rows for a type. Each public type test hands its value check to one
 * shared walk that skips missing texts. The long-text test and the date-format test stand on their
 * own. The first row fixes how many columns exist.
 */
#include "schema/SampleColumns.h"

#include <QLocale>
#include <QRegularExpression>
#include <functional>

namespace SampleColumns {

namespace {

constexpr qsizetype LongTextLength = 256;

bool IsColumnInRange(const TSampleRows &rows, int column)
{
    // Example: with a first row of 3 cells, columns 0 to 2 qualify, and a later row of only 2
    // cells still passes column 2 through CellText as empty.
    return !rows.isEmpty() && column >= 0 && column < rows.first().size();
}

// Rows shorter than the first one read as empty in their missing columns.
QString CellText(const QStringList &row, int column)
{
    return column < row.size() ? row.at(column) : QString();
}

bool EveryValueIs(const TSampleRows &rows, int column, const std::function<bool(const QString &)> &isValid)
{
    if (!IsColumnInRange(rows, column))
        return false;
    bool anyValue = false;
    for (const QStringList &row : rows) {
        const QString text = CellText(row, column);
        if (IsMissingValue(text))
            continue;
        if (!isValid(text))
            return false;
        anyValue = true;
    }
    // A column holding only empty or "N/A" texts answers false, since no value proved its type.
    return anyValue;
}

bool IsPlainNumber(const QString &text)
{
    // Examples: "-.5", "3." and "1e-3" pass, while "1,5" and "e3" fail.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return pattern.match(text).hasMatch();
}

bool IsInt32(const QString &text)
{
    bool ok = false;
    // Base 10 within the 32-bit int range, so "2147483648" and "0x10" both fail.
    text.toInt(&ok, 10);
    return ok;
}

bool IsLocaleFloat(const QString &text)
{
    QLocale locale;
    // In a locale whose group separator is ",", "1,234" is refused here rather than read as a
    // thousand.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    locale.toDouble(text, &ok);
    // A text the locale turns down still passes when it reads as a base-10 64-bit integer.
    if (!ok)
        text.toLongLong(&ok, 10);
    return ok;
}

} // namespace

bool IsMissingValue(const QString &text)
{
    return text.isEmpty() || text.toUpper() == QLatin1String("N/A");
}

bool IsNumericColumn(const TSampleRows &rows, int column)
{
    return EveryValueIs(rows, column, IsPlainNumber);
}

bool IsIntegerColumn(const TSampleRows &rows, int column)
{
    return EveryValueIs(rows, column, IsInt32);
}

bool IsFloatColumn(const TSampleRows &rows, int column)
{
    return EveryValueIs(rows, column, IsLocaleFloat);
}

bool HasLongText(const TSampleRows &rows, int column)
{
    if (!IsColumnInRange(rows, column))
        return false;
    for (const QStringList &row : rows) {
        if (CellText(row, column).size() >= LongTextLength)
            return true;
    }
    return false;
}

bool IsDateColumnFormat(const QString &detectedFormat)
{
    const QString upper = detectedFormat.toUpper();
    // The first two checks ignore case, but "yyyymm" and "yymmdd" are matched exactly, so "YYYYMM"
    // still counts as a date format.
    return upper != QLatin1String("CANNOT DETECT") && !upper.contains(QLatin1String("EXCEL"))
        && detectedFormat != QLatin1String("yyyymm") && detectedFormat != QLatin1String("yymmdd");
}

} // namespace SampleColumns
