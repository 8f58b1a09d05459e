#include "db/access/DbTimestamp.h"

#include <QTimeZone>

namespace {

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// The fraction as decimal digits of a second: leading zeros kept (they carry
// the value), trailing zeros dropped, at least one digit.
QString fractionDigits(std::uint32_t nanoseconds)
{
    QString digits = QString::number(nanoseconds).rightJustified(9, QLatin1Char('0'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return digits;
}

} // namespace

TDbTimestamp TDbTimestamp::fromDateTime(const QDateTime &value)
{
    TDbTimestamp result = fromDate(value.date());
    const QTime time = value.time();
    result.hour = time.hour();
    result.minute = time.minute();
    result.second = time.second();
    result.fraction = static_cast<std::uint32_t>(time.msec()) * 1000000u;
    // A local time carries no zone of its own; every other spec pins the offset.
    if (value.timeSpec() != Qt::LocalTime) {
        result.hasOffset = true;
        result.offsetMinutes = value.offsetFromUtc() / 60;
    }
    return result;
}

TDbTimestamp TDbTimestamp::fromDate(const QDate &value)
{
    TDbTimestamp result;
    result.year = value.year();
    result.month = value.month();
    result.day = value.day();
    return result;
}

TDbTimestamp TDbTimestamp::fromTime(const QTime &value)
{
    TDbTimestamp result;
    result.hour = value.hour();
    result.minute = value.minute();
    result.second = value.second();
    result.fraction = static_cast<std::uint32_t>(value.msec()) * 1000000u;
    return result;
}

QDate TDbTimestamp::date() const
{
    return QDate(year, month, day);
}

QTime TDbTimestamp::time() const
{
    return QTime(hour, minute, second, static_cast<int>(fraction / 1000000u));
}

QDateTime TDbTimestamp::toDateTime() const
{
    if (hasOffset)
        return QDateTime(date(), time(), QTimeZone(offsetMinutes * 60));
    return QDateTime(date(), time());
}

bool TDbTimestamp::isValid() const
{
    const bool noDate = year == 0 && month == 0 && day == 0;
    return (noDate || date().isValid()) && QTime::isValid(hour, minute, second, 0)
        && fraction < 1000000000u;
}

QString TDbTimestamp::dateText() const
{
    return QString::number(year).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') + twoDigits(month)
        + QLatin1Char('-') + twoDigits(day);
}

QString TDbTimestamp::timeText() const
{
    return twoDigits(hour) + QLatin1Char(':') + twoDigits(minute) + QLatin1Char(':') + twoDigits(second);
}

QString TDbTimestamp::dateTimeText() const
{
    return dateText() + QLatin1Char(' ') + timeText();
}

QString TDbTimestamp::timestampText() const
{
    return dateTimeText() + QLatin1Char('.') + fractionDigits(fraction);
}

QString TDbTimestamp::timestampOffsetText() const
{
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return timestampText() + QLatin1Char(' ') + (offsetMinutes < 0 ? QStringLiteral("-") : QString())
        + twoDigits(magnitude / 60) + QLatin1Char(':') + twoDigits(magnitude % 60);
}
