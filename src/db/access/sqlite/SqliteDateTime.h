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
    static TDbTimestamp fromJulianDay(double julianDay);
    static TDbTimestamp fromUnixSeconds(qint64 seconds);
};
