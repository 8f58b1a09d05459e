#pragma once

#include "db/access/DbTimestamp.h"
#include "db/access/FieldType.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Date-times in SQLite, which has no type for them. Written as ISO-8601 text,
// the form SQLite's own date functions read and which sorts as text:
//   ftDate "2020-01-02", ftTime "03:04:05[.f]", others "2020-01-02 03:04:05[.f][+hh:mm]"
// with the fraction in groups of three digits (".500", ".123456") and left
// out when zero. Read back from any of SQLite's three storage forms: ISO
// text (also with "T" and "Z"), a REAL Julian day number, an INTEGER of
// Unix seconds.
class TSqliteDateTime
{
public:
    static QByteArray format(const TDbTimestamp &value, TFieldType type);

    static std::optional<TDbTimestamp> parseText(const QString &text);
    static std::optional<TDbTimestamp> parseUtf8(const char *data, qsizetype size);
    // Whether the text has exactly the layout of the text TDbTimestamp writes
    // for the type: "yyyy-mm-dd" (ftDate), "yyyy-mm-dd hh:mm:ss" (ftDateTime),
    // "yyyy-mm-dd hh:mm:ss.f" with 1 to 9 digits and no trailing zero but a
    // lone "0" (ftTimeStamp, ftOraTimeStamp). Its digits are not checked: a
    // text that names no real time is handed on as it is all the same.
    static bool isTextOfType(const char *data, qsizetype size, TFieldType type);
    static TDbTimestamp fromJulianDay(double julianDay);
    static TDbTimestamp fromUnixSeconds(qint64 seconds);
};
