#include "formats/ExcelSerialDate.h"

#include "app/AppException.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace ExcelSerialDate {

namespace {

constexpr qint64 MillisecondsPerDay = 86400000;
// Day counts of 0001-01-01 and of 9999-12-31 (plus the day itself).
constexpr double FirstDay = -693593.0;
constexpr double EndOfLastDay = 2958466.0;

const QDate &DayZero()
{
    static const QDate day(1899, 12, 30);
    return day;
}

// A text that is not a number must fail the row: reading it as 0 would
// write midnight or 1899-12-30 without any error.
double ReadNumber(const QString &value)
{
    const QString text = value.trimmed();
    bool ok = false;
    double number = QLocale().toDouble(text, &ok);
    if (!ok)
        number = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(number))
        throw AppException(QStringLiteral("'%1' is not a valid floating point value").arg(value));
    return number;
}

QString TimeText(qint64 milliseconds)
{
    return QTime::fromMSecsSinceStartOfDay(int(milliseconds)).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString ToText(const QString &value)
{
    const double number = ReadNumber(value);
    if (number < FirstDay || number >= EndOfLastDay)
        throw AppException(QStringLiteral("'%1' is not a valid date and time").arg(number, 0, 'g', 15));
    double wholeDays = 0;
    const double fraction = std::modf(number, &wholeDays);
    qint64 milliseconds = std::llround(std::fabs(fraction) * double(MillisecondsPerDay));
    if (number < 1)
        return TimeText(milliseconds % MillisecondsPerDay);
    qint64 days = qint64(wholeDays);
    if (milliseconds >= MillisecondsPerDay) {
        // 0.9999999999 of a day rounds to the next midnight.
        milliseconds -= MillisecondsPerDay;
        ++days;
    }
    const QString date = DayZero().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    if (!value.contains(QLatin1Char('.')))
        return date;
    return date + QLatin1Char(' ') + TimeText(milliseconds);
}

} // namespace ExcelSerialDate
