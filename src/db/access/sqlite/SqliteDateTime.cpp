#include "db/access/sqlite/SqliteDateTime.h"

#include "app/PatternUtil.h"

#include <QDate>
#include <QRegularExpressionMatch>
#include <cmath>
#include <cstdio>

namespace {

constexpr qint64 SecondsPerDay = 86400;
// Julian day number of 1970-01-01 00:00 UTC.
constexpr double UnixEpochJulianDay = 2440587.5;

int appendFraction(char *text, int size, std::uint32_t nanoseconds)
{
    if (nanoseconds == 0)
        return 0;
    if (nanoseconds % 1000000 == 0)
        return std::snprintf(text, static_cast<size_t>(size), ".%03u", nanoseconds / 1000000);
    if (nanoseconds % 1000 == 0)
        return std::snprintf(text, static_cast<size_t>(size), ".%06u", nanoseconds / 1000);
    return std::snprintf(text, static_cast<size_t>(size), ".%09u", nanoseconds);
}

int appendOffset(char *text, int size, int offsetMinutes)
{
    const int magnitude = std::abs(offsetMinutes);
    return std::snprintf(text, static_cast<size_t>(size), "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                         magnitude / 60, magnitude % 60);
}

// Nanoseconds from the digits after the decimal point (at most 9 count).
std::uint32_t fractionFromDigits(const QString &digits)
{
    return static_cast<std::uint32_t>(digits.left(9).leftJustified(9, QLatin1Char('0')).toUInt());
}

TDbTimestamp fromSecondsOfDay(TDbTimestamp value, qint64 secondsOfDay)
{
    value.hour = static_cast<int>(secondsOfDay / 3600);
    value.minute = static_cast<int>(secondsOfDay / 60 % 60);
    value.second = static_cast<int>(secondsOfDay % 60);
    return value;
}

} // namespace

QByteArray TSqliteDateTime::format(const TDbTimestamp &value, TFieldType type)
{
    char text[64];
    int length = 0;
    if (type != ftTime)
        length += std::snprintf(text, sizeof text, "%04d-%02d-%02d", value.year, value.month, value.day);
    if (type == ftDate)
        return QByteArray(text, length);
    if (type != ftTime)
        text[length++] = ' ';
    length += std::snprintf(text + length, sizeof text - static_cast<size_t>(length), "%02d:%02d:%02d", value.hour,
                            value.minute, value.second);
    length += appendFraction(text + length, static_cast<int>(sizeof text) - length, value.fraction);
    if (value.hasOffset)
        length += appendOffset(text + length, static_cast<int>(sizeof text) - length, value.offsetMinutes);
    return QByteArray(text, length);
}

std::optional<TDbTimestamp> TSqliteDateTime::parseText(const QString &text)
{
    // date, optional time (after a blank or "T"), or a time alone; an
    // optional fraction; an optional zone "Z", "+hh:mm", "+hhmm" or "+hh".
    static const QString pattern = QStringLiteral(
        R"(^(?:(\d{4})-(\d{2})-(\d{2}))?(?:(?:^|[ T])(\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?)?)"
        R"(\s*(Z|[+-]\d{2}(?::?\d{2})?)?$)");
    const QRegularExpressionMatch match = PatternUtil::compiled(pattern).match(text.trimmed());
    if (!match.hasMatch() || (!match.hasCaptured(1) && !match.hasCaptured(4)))
        return std::nullopt;
    TDbTimestamp value;
    if (match.hasCaptured(1)) {
        value.year = match.captured(1).toInt();
        value.month = match.captured(2).toInt();
        value.day = match.captured(3).toInt();
    }
    if (match.hasCaptured(4)) {
        value.hour = match.captured(4).toInt();
        value.minute = match.captured(5).toInt();
        value.second = match.captured(6).toInt();
        value.fraction = fractionFromDigits(match.captured(7));
    }
    const QString zone = match.captured(8);
    if (!zone.isEmpty()) {
        value.hasOffset = true;
        if (zone != QLatin1String("Z")) {
            const QString digits = zone.mid(1).remove(QLatin1Char(':'));
            const int minutes = digits.left(2).toInt() * 60 + digits.mid(2).toInt();
            value.offsetMinutes = zone.startsWith(QLatin1Char('-')) ? -minutes : minutes;
        }
    }
    if (!value.isValid())
        return std::nullopt;
    return value;
}

TDbTimestamp TSqliteDateTime::fromJulianDay(double julianDay)
{
    // Whole milliseconds, as SQLite's own date functions compute them.
    const qint64 milliseconds = std::llround((julianDay - UnixEpochJulianDay) * SecondsPerDay * 1000.0);
    const qint64 days = milliseconds >= 0 ? milliseconds / (SecondsPerDay * 1000)
                                          : -((-milliseconds + SecondsPerDay * 1000 - 1) / (SecondsPerDay * 1000));
    const qint64 millisecondsOfDay = milliseconds - days * SecondsPerDay * 1000;
    TDbTimestamp value = TDbTimestamp::fromDate(QDate(1970, 1, 1).addDays(days));
    value = fromSecondsOfDay(value, millisecondsOfDay / 1000);
    value.fraction = static_cast<std::uint32_t>(millisecondsOfDay % 1000) * 1000000u;
    return value;
}

TDbTimestamp TSqliteDateTime::fromUnixSeconds(qint64 seconds)
{
    const qint64 days = seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
    const TDbTimestamp value = TDbTimestamp::fromDate(QDate(1970, 1, 1).addDays(days));
    return fromSecondsOfDay(value, seconds - days * SecondsPerDay);
}
