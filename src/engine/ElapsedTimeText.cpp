/*
 * Formats a millisecond count as hh:mm:ss, flooring hours and minutes first and rounding only the
 * leftover seconds, half to even.
 */
#include "engine/ElapsedTimeText.h"

#include <cmath>

namespace {

// Rounding to nearest with ties to even, whatever the floating-point
// environment's rounding mode is.
double RoundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5)
        return lower + 1;
    if (fraction < 0.5)
        return lower;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

} // namespace

QString ElapsedTimeText(double milliseconds)
{
    constexpr double kHour = 3600000;
    constexpr double kMinute = 60000;
    if (!(milliseconds > 0)) // also NaN
        milliseconds = 0;
    const double hours = std::floor(milliseconds / kHour);
    double rest = milliseconds - hours * kHour;
    const double minutes = std::floor(rest / kMinute);
    rest -= minutes * kMinute;
    // Example: 3 725 499 ms leaves 125 499 after one hour and 5 499 after two minutes, so 5.499 s
    // rounds to 5 and the text is "01:02:05".
    const double seconds = RoundHalfEven(rest / 1000);
    return QString::asprintf("%.2lld:%.2lld:%.2lld", static_cast<long long>(hours),
                             static_cast<long long>(minutes), static_cast<long long>(seconds));
}
