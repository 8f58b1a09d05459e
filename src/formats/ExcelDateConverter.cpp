#include "formats/ExcelDateConverter.h"

#include "app/AppException.h"

#include <QDate>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr qint64 MillisecondsPerDay = 86400000;
// Day counts of 0001-01-01 and of the end of 9999-12-31.
constexpr double FirstDay = -693593.0;
constexpr double EndOfLastDay = 2958466.0;

const QDate &DayZero()
{
    static const QDate day(1899, 12, 30);
    return day;
}

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Digits with at most one "." and no sign, grouping or exponent: the form
// spreadsheet exports write, read the same way by every locale whose
// decimal point is ".".
bool IsPlainDecimal(QStringView text)
{
    bool point = false;
    bool digit = false;
    for (QChar c : text) {
        if (IsAsciiDigit(c))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// Plain decimals are read without the locale machinery, which costs more
// than the rest of the conversion.
bool ReadPlainDecimal(QStringView text, double &number)
{
    char buffer[64];
    if (text.size() >= qsizetype(sizeof buffer))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        buffer[i] = char(text.at(i).unicode());
    const auto [end, error] = std::from_chars(buffer, buffer + text.size(), number);
    return error == std::errc() && end == buffer + text.size();
}

void AppendDigits(QString &out, int value, int width)
{
    QChar digits[8];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = QChar(char16_t('0' + value % 10));
    out.append(digits, width);
}

QString DateText(const QDate &date)
{
    QString text;
    text.reserve(19);
    AppendDigits(text, date.year(), 4);
    text.append(QLatin1Char('-'));
    AppendDigits(text, date.month(), 2);
    text.append(QLatin1Char('-'));
    AppendDigits(text, date.day(), 2);
    return text;
}

[[noreturn]] void RaiseOutOfRange(double number)
{
    throw AppException(QStringLiteral("'%1' is not a valid date and time").arg(number, 0, 'g', 15));
}

void AppendTime(QString &out, qint64 milliseconds)
{
    const int seconds = int(milliseconds / 1000);
    AppendDigits(out, seconds / 3600, 2);
    out.append(QLatin1Char(':'));
    AppendDigits(out, seconds / 60 % 60, 2);
    out.append(QLatin1Char(':'));
    AppendDigits(out, seconds % 60, 2);
}

} // namespace

TExcelDateConverter::TExcelDateConverter()
    : TExcelDateConverter(QLocale())
{
}

TExcelDateConverter::TExcelDateConverter(const QLocale &numberLocale)
    : m_numberLocale(numberLocale)
{
    const QString point = m_numberLocale.decimalPoint();
    m_decimalPoint = point.size() == 1 ? point.front() : QChar();
}

double TExcelDateConverter::ReadNumber(const QString &value) const
{
    const QStringView text = QStringView(value).trimmed();
    bool ok = false;
    double number = 0;
    if (IsPlainDecimal(text) && (m_decimalPoint == QLatin1Char('.') || !text.contains(QLatin1Char('.'))))
        ok = ReadPlainDecimal(text, number);
    if (!ok)
        number = m_numberLocale.toDouble(text, &ok);
    if (!ok)
        number = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(number))
        throw AppException(QStringLiteral("'%1' is not a valid floating point value").arg(value));
    return number;
}

QString TExcelDateConverter::ToText(const QString &value) const
{
    const double number = ReadNumber(value);
    if (number < FirstDay || number >= EndOfLastDay)
        RaiseOutOfRange(number);
    double wholeDays = 0;
    const double fraction = std::modf(number, &wholeDays);
    qint64 milliseconds = std::llround(std::fabs(fraction) * double(MillisecondsPerDay));
    if (wholeDays == 0) {
        // A time of day alone (day zero); one just before midnight stays on
        // its day: 0.99999999999 is 23:59:59, never 00:00:00. Earlier days
        // keep their date ("-36522.5" is 1800-01-01 12:00:00).
        QString time;
        AppendTime(time, std::min(milliseconds, MillisecondsPerDay - 1));
        return time;
    }
    qint64 days = qint64(wholeDays);
    if (milliseconds >= MillisecondsPerDay) {
        // 0.9999999999 of a day rounds to the next midnight.
        milliseconds -= MillisecondsPerDay;
        ++days;
    }
    const QDate date = DayZero().addDays(days);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        RaiseOutOfRange(number);
    QString text = DateText(date);
    if (value.contains(QLatin1Char('.'))) {
        text.append(QLatin1Char(' '));
        AppendTime(text, milliseconds);
    }
    return text;
}
