#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>

// A date-time value as databases store it: nanosecond fraction and an optional
// zone offset. QDateTime keeps only milliseconds, which would change
// timestamp values on their way from one database to another.
struct TDbTimestamp
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::uint32_t fraction = 0; // nanoseconds, 0 .. 999,999,999
    bool hasOffset = false;
    int offsetMinutes = 0;      // east of UTC

    static TDbTimestamp fromDateTime(const QDateTime &value);
    static TDbTimestamp fromDate(const QDate &value);
    static TDbTimestamp fromTime(const QTime &value);

    QDate date() const;
    QTime time() const; // milliseconds only
    QDateTime toDateTime() const;
    bool isValid() const;

    // The standard texts: "yyyy-mm-dd", "hh:nn:ss", "yyyy-mm-dd hh:nn:ss",
    // and the timestamp forms with the fraction and optional zone.
    QString dateText() const;
    QString timeText() const;
    QString dateTimeText() const;
    QString timestampText() const;       // ... ss.f (fraction with its leading zeros)
    QString timestampOffsetText() const; // ... ss.f +hh:mm

    friend bool operator==(const TDbTimestamp &, const TDbTimestamp &) = default;
};
