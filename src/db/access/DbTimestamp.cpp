/*
 * Converts between the timestamp struct and Qt date and time types, and renders its standard texts
 * by writing digits straight into stack buffers. Conversions to Qt types keep milliseconds only,
 * while the texts carry the full nanosecond fraction and the offset.
 */
#include "db/access/DbTimestamp.h"

#include <QTimeZone>


TDbTimestamp TDbTimestamp::fromDateTime(const QDateTime &value)
{
    TDbTimestamp result = fromDate(value.date());
    const QTime time = value.time();
    result.hour = time.hour();
    result.minute = time.minute();
    result.second = time.second();
    // Milliseconds to nanoseconds: 123 ms becomes 123,000,000.
    result.fraction = static_cast<std::uint32_t>(time.msec()) * 1000000u;
    // A local time carries no zone of its own; every other spec pins the offset.
    if (value.timeSpec() != Qt::LocalTime) {
        result.hasOffset = true;
        // offsetFromUtc is in seconds; UTC+05:30 gives 19800 / 60 = 330 minutes.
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
    // Drops the sub-millisecond part: 123,456,789 ns becomes 123 ms.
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
    // An all-zero date is accepted as a time-only value; the fraction is checked on its own since
    // QTime holds no nanoseconds.
    const bool noDate = year == 0 && month == 0 && day == 0;
    return (noDate || date().isValid()) && QTime::isValid(hour, minute, second, 0)
        && fraction < 1000000000u;
}

// Readers render a date-time for every row: build the texts digit by digit
// instead of through number formatting.
namespace {

char16_t *putDigits(char16_t *out, int value, int width)
{
    // Fills from the right and keeps leading zeros: value 7 with width 2 gives "07"; digits beyond
    // the width are dropped.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    return out + width;
}

char16_t *putDate(char16_t *out, const TDbTimestamp &value)
{
    // Years outside four digits are written in full with their sign, such as "-44" or "12000";
    // dateText's 32-unit buffer holds the longest int year plus "-mm-dd".
    if (value.year < 0 || value.year > 9999) {
        const QString year = QString::number(value.year);
        for (const QChar c : year)
            *out++ = c.unicode();
    } else {
        out = putDigits(out, value.year, 4);
    }
    *out++ = u'-';
    out = putDigits(out, value.month, 2);
    *out++ = u'-';
    return putDigits(out, value.day, 2);
}

char16_t *putTime(char16_t *out, const TDbTimestamp &value)
{
    out = putDigits(out, value.hour, 2);
    *out++ = u':';
    out = putDigits(out, value.minute, 2);
    *out++ = u':';
    return putDigits(out, value.second, 2);
}

// The fraction as decimal digits of a second: leading zeros kept (they carry
// the value), trailing zeros dropped, at least one digit.
char16_t *putFraction(char16_t *out, std::uint32_t nanoseconds)
{
    int digits = 9;
    // 120,000,000 ns gives "12", 5,000 ns gives "000005", and 0 gives "0".
    while (digits > 1 && nanoseconds % 10 == 0) {
        nanoseconds /= 10;
        --digits;
    }
    return putDigits(out, static_cast<int>(nanoseconds), digits);
}

QString fromBuffer(const char16_t *begin, const char16_t *end)
{
    return QString(reinterpret_cast<const QChar *>(begin), end - begin);
}

} // namespace

QString TDbTimestamp::dateText() const
{
    char16_t buffer[32];
    return fromBuffer(buffer, putDate(buffer, *this));
}

QString TDbTimestamp::timeText() const
{
    char16_t buffer[16];
    return fromBuffer(buffer, putTime(buffer, *this));
}

QString TDbTimestamp::dateTimeText() const
{
    char16_t buffer[48];
    char16_t *out = putDate(buffer, *this);
    *out++ = u' ';
    return fromBuffer(buffer, putTime(out, *this));
}

QString TDbTimestamp::timestampText() const
{
    char16_t buffer[64];
    char16_t *out = putDate(buffer, *this);
    *out++ = u' ';
    out = putTime(out, *this);
    *out++ = u'.';
    return fromBuffer(buffer, putFraction(out, fraction));
}

QString TDbTimestamp::timestampOffsetText() const
{
    // The sign is written once before the hours, so -90 minutes gives " -01:30" and 330 gives "
    // 05:30"; hours are taken modulo 100 to stay two digits.
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char16_t buffer[16];
    char16_t *out = buffer;
    *out++ = u' ';
    if (offsetMinutes < 0)
        *out++ = u'-';
    out = putDigits(out, (magnitude / 60) % 100, 2);
    *out++ = u':';
    out = putDigits(out, magnitude % 60, 2);
    return timestampText() + fromBuffer(buffer, out);
}
