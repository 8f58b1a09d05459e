#pragma once

#include <QDateTime>
#include <QString>

// Writes a moment in an Oracle date format mask ("DD-MON-YY HH:MI:SS AM",
// "YYYY-MM-DD HH24:MI:SS.FF6"), so that TO_DATE or TO_TIMESTAMP with the
// same mask reads the same moment back. Month and day names and the
// meridian indicator are English, in the letter case the mask element is
// written in ("MON" gives "DEC", "Mon" gives "Dec"); with a meridian
// indicator "HH" and "HH12" are the twelve-hour clock; without one they
// write the hour of the day, so that an afternoon hour is refused by Oracle
// rather than read back twelve hours early. Fractions of a second are zeros
// (the moment is a DATE). Quoted text and punctuation are copied.
namespace OracleDateText {

QString Format(const QString &mask, const QDateTime &moment);

} // namespace OracleDateText
