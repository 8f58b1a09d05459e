/*
 * Converts between TDbTimestamp and the forms SQLite stores date-times in. format writes
 * zero-padded ISO-8601 text with the shortest fraction group that keeps every nanosecond.
 * parseUtf8 walks a text with a bounds-checked scanner, accepting a date, a time or both, then an
 * optional zone, and rejects anything left over. isTextOfType compares a text against the exact
 * layout format produces without parsing it. fromJulianDay and fromUnixSeconds split SQLite's REAL
 * and INTEGER forms into whole days since 1970-01-01 and the rest of the day.
 */
#include "db/access/sqlite/SqliteDateTime.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// fromJulianDay multiplies this by 1000 to work in milliseconds.
constexpr qint64 SecondsPerDay = 86400;
// Julian day number of 1970-01-01 00:00 UTC.
constexpr double UnixEpochJulianDay = 2440587.5;

// Answers the characters written, as snprintf counts them; zero writes nothing. For example
// 500000000 gives ".500", 123456000 gives ".123456", and 1 gives ".000000001".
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

// The sign comes from the offset and zero counts as positive: -90 gives "-01:30" and 0 gives
// "+00:00".
int appendOffset(char *text, int size, int offsetMinutes)
{
    const int magnitude = std::abs(offsetMinutes);
    return std::snprintf(text, static_cast<size_t>(size), "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                         magnitude / 60, magnitude % 60);
}

// Reads the parts of an ISO-8601 text; every read checks the end.
struct TTextScanner
{
    // pos is the next character to read and end is one past the last. at() answers '\0' for any
    // position at or past end, so checking a character never reads beyond the text.
    const char *pos;
    const char *end;

    bool atEnd() const { return pos >= end; }
    char at(qsizetype offset) const { return pos + offset < end ? pos[offset] : '\0'; }
    void advance(qsizetype count) { pos += count; }
    void skipBlanks()
    {
        while (!atEnd() && (*pos == ' ' || *pos == '\t'))
            ++pos;
    }
    bool accept(char c)
    {
        if (at(0) != c)
            return false;
        ++pos;
        return true;
    }
    // A text that ends early fails, because at() answers '\0' past the end.
    bool digitsAhead(qsizetype count, qsizetype offset = 0) const
    {
        for (qsizetype i = offset; i < offset + count; ++i)
            if (at(i) < '0' || at(i) > '9')
                return false;
        return true;
    }
    qsizetype digitCount() const
    {
        qsizetype count = 0;
        while (at(count) >= '0' && at(count) <= '9')
            ++count;
        return count;
    }
    // Reads exactly `digits` digits as a decimal number. When any of them is missing, pos and
    // value are left untouched.
    bool number(qsizetype digits, int &value)
    {
        if (!digitsAhead(digits))
            return false;
        value = 0;
        for (qsizetype i = 0; i < digits; ++i)
            value = value * 10 + (pos[i] - '0');
        pos += digits;
        return true;
    }
    // Nanoseconds from the digits after the point; digits past the ninth are dropped.
    std::uint32_t fraction(qsizetype digits)
    {
        std::uint32_t nanoseconds = 0;
        // Pads to nine digits with zeros, so ".5" gives 500000000. pos still moves past every
        // digit, so the digits beyond the ninth are consumed and lost.
        for (qsizetype i = 0; i < 9; ++i)
            nanoseconds = nanoseconds * 10 + (i < digits ? static_cast<std::uint32_t>(pos[i] - '0') : 0);
        pos += digits;
        return nanoseconds;
    }
    // "Z", "+hh", "+hhmm", "+hh:mm" or nothing.
    bool zone(TDbTimestamp &value)
    {
        if (accept('Z') || accept('z')) {
            value.hasOffset = true;
            return true;
        }
        // No sign means no zone, which is not an error; hasOffset is left as it was.
        if (at(0) != '+' && at(0) != '-')
            return true;
        const bool negative = at(0) == '-';
        advance(1);
        int hours = 0;
        int minutes = 0;
        // The hours must be two digits, so "+5" fails.
        if (!number(2, hours))
            return false;
        // Minutes follow either a colon, which then demands two digits, or come directly as two
        // digits. For example "+05" gives 300 minutes, "+05:30" and "+0530" both give 330, and
        // "+05:" fails.
        const bool colon = accept(':');
        if ((colon || digitsAhead(2)) && !number(2, minutes))
            return false;
        value.hasOffset = true;
        value.offsetMinutes = (negative ? -1 : 1) * (hours * 60 + minutes);
        return true;
    }
};

// Takes seconds since midnight, expected in 0..86399; 3725 gives 01:02:05. The date and fraction
// are kept.
TDbTimestamp fromSecondsOfDay(TDbTimestamp value, qint64 secondsOfDay)
{
    value.hour = static_cast<int>(secondsOfDay / 3600);
    value.minute = static_cast<int>(secondsOfDay / 60 % 60);
    value.second = static_cast<int>(secondsOfDay % 60);
    return value;
}

} // namespace

// ftTime skips the date, and ftDate stops after it. Every other type writes the date, a space and
// the time. Example: "2020-01-02 12:30:00.250+01:00".
QByteArray TSqliteDateTime::format(const TDbTimestamp &value, TFieldType type)
{
    char text[64];
    int length = 0;
    if (type != ftTime)
        length += std::snprintf(text, sizeof text, "%04d-%02d-%02d", value.year, value.month, value.day);
    // For a date, the time, fraction and offset are dropped even when set.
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
    // As UTF-8 bytes, any non-ASCII character matches no digit or separator, so it is left over
    // and the text fails.
    const QByteArray bytes = text.toUtf8();
    return parseUtf8(bytes.constData(), bytes.size());
}

std::optional<TDbTimestamp> TSqliteDateTime::parseUtf8(const char *data, qsizetype size)
{
    // Hand-written rather than a regular expression: this runs once per
    // date-time value read.
    TTextScanner scan{data, data + size};
    scan.skipBlanks();
    TDbTimestamp value;
    bool hasDate = false;
    bool hasTime = false;
    // A date is tried only when four digits and a dash lead, so "12:30" goes straight to the time.
    // Once a date starts, a malformed one rejects the whole text.
    if (scan.digitsAhead(4) && scan.at(4) == '-') {
        hasDate = scan.number(4, value.year) && scan.accept('-') && scan.number(2, value.month) && scan.accept('-')
            && scan.number(2, value.day);
        if (!hasDate)
            return std::nullopt;
        // The separator is consumed only when "hh:" follows it. So "2020-01-02 " passes through
        // skipBlanks, while "2020-01-02T" keeps its "T" and fails at the end check.
        if ((scan.at(0) == ' ' || scan.at(0) == 'T') && scan.digitsAhead(2, 1) && scan.at(3) == ':')
            scan.advance(1);
    }
    // A fraction is read only after seconds, so "12:30.5" leaves ".5" over and fails.
    if (scan.digitsAhead(2) && scan.at(2) == ':') {
        hasTime = scan.number(2, value.hour) && scan.accept(':') && scan.number(2, value.minute);
        if (!hasTime)
            return std::nullopt;
        if (scan.accept(':')) {
            if (!scan.number(2, value.second))
                return std::nullopt;
            if (scan.accept('.')) {
                const qsizetype digits = scan.digitCount();
                // A point needs at least one digit: "12:30:00." fails.
                if (digits == 0)
                    return std::nullopt;
                value.fraction = scan.fraction(digits);
            }
        }
    }
    if (!hasDate && !hasTime)
        return std::nullopt;
    // Blanks may stand before and after the zone: "12:30:00 +01:00 " parses.
    scan.skipBlanks();
    if (!scan.zone(value))
        return std::nullopt;
    scan.skipBlanks();
    // The scanner checks only digits and separators; the ranges of the fields are left to isValid.
    if (!scan.atEnd() || !value.isValid())
        return std::nullopt;
    return value;
}

bool TSqliteDateTime::isTextOfType(const char *data, qsizetype size, TFieldType type)
{
    // '0' stands for any digit.
    static constexpr std::string_view DateTimeLayout = "0000-00-00 00:00:00";
    static constexpr qsizetype DateLength = 10;
    static constexpr qsizetype MaxFractionDigits = 9;
    // The layout length is the shortest size accepted. The timestamp types add a point and one
    // fraction digit to the 19 characters.
    qsizetype layoutLength = 0;
    switch (type) {
    case ftDate: layoutLength = DateLength; break;
    case ftDateTime: layoutLength = qsizetype(DateTimeLayout.size()); break;
    case ftTimeStamp:
    case ftOraTimeStamp: layoutLength = qsizetype(DateTimeLayout.size()) + 2; break;
    default: return false;
    }
    if (size < layoutLength)
        return false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Only the first 19 characters are compared with DateTimeLayout, and ftDate uses its first
    // ten.
    const qsizetype fixed = std::min(layoutLength, qsizetype(DateTimeLayout.size()));
    for (qsizetype i = 0; i < fixed; ++i) {
        const char expected = DateTimeLayout[std::size_t(i)];
        if (expected == '0' ? !isDigit(data[i]) : data[i] != expected)
            return false;
    }
    // A date or date-time admits no further characters.
    if (layoutLength == fixed)
        return size == fixed;
    // Example: ".5" and ".0" pass, and so does ".05", but ".50" fails on its trailing zero and ten
    // digits fail on the count.
    const qsizetype fractionDigits = size - fixed - 1;
    if (data[fixed] != '.' || fractionDigits > MaxFractionDigits)
        return false;
    for (qsizetype i = fixed + 1; i < size; ++i)
        if (!isDigit(data[i]))
            return false;
    return data[size - 1] != '0' || fractionDigits == 1;
}

// Rounds to whole milliseconds since the epoch, then floors to whole days, so a time before 1970
// still gets a time of day. Julian day 2440587.25 is -21600000 ms: day -1 plus 64800000 ms, giving
// 1969-12-31 18:00:00.
TDbTimestamp TSqliteDateTime::fromJulianDay(double julianDay)
{
    // Whole milliseconds, as SQLite's own date functions compute them.
    const qint64 milliseconds = std::llround((julianDay - UnixEpochJulianDay) * SecondsPerDay * 1000.0);
    // Rounds toward minus infinity; plain integer division would round toward zero for negative
    // values.
    const qint64 days = milliseconds >= 0 ? milliseconds / (SecondsPerDay * 1000)
                                          : -((-milliseconds + SecondsPerDay * 1000 - 1) / (SecondsPerDay * 1000));
    const qint64 millisecondsOfDay = milliseconds - days * SecondsPerDay * 1000;
    TDbTimestamp value = TDbTimestamp::fromDate(QDate(1970, 1, 1).addDays(days));
    value = fromSecondsOfDay(value, millisecondsOfDay / 1000);
    // The fraction gets only millisecond precision in nanoseconds.
    value.fraction = static_cast<std::uint32_t>(millisecondsOfDay % 1000) * 1000000u;
    return value;
}

// Floors the same way, so -1 gives day -1 and 86399 seconds into it: 1969-12-31 23:59:59.
TDbTimestamp TSqliteDateTime::fromUnixSeconds(qint64 seconds)
{
    const qint64 days = seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
    const TDbTimestamp value = TDbTimestamp::fromDate(QDate(1970, 1, 1).addDays(days));
    return fromSecondsOfDay(value, seconds - days * SecondsPerDay);
}
