#pragma once

#include <QDateTime>
#include <QString>

// Formats a moment with the classic date-time mask codes (letters in any
// case): yy / yyyy year; m, mm month (minutes right after an hour code),
// mmm, mmmm month names; d, dd day, ddd, dddd day names; h, hh hour (12-hour
// when the mask has an AM/PM code); n, nn minute; s, ss second; z, zzz
// milliseconds; am/pm, a/p, ampm; text in double or single quotes is copied
// as it is, and every other character too.
namespace DateTimeMask {

QString Format(const QString &mask, const QDateTime &moment);

} // namespace DateTimeMask
