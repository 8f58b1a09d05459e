#pragma once

#include <QString>

// A millisecond count as "hh:mm:ss": whole hours, whole minutes, then the
// remaining seconds rounded to the nearest second with ties to even. The
// seconds are rounded after the minutes are taken, so 59 600 ms reads
// "00:00:60". Negative counts read as 0; hours grow past two digits.
QString ElapsedTimeText(double milliseconds);
