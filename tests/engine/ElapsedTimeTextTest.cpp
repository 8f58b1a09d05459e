// The elapsed-time text: whole hours and minutes, seconds rounded to the
// nearest with ties to even after the minutes are taken.
#include "engine/ElapsedTimeText.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// One table row: a duration in milliseconds, which may be fractional, negative or NaN, and the
// exact text expected for it.
struct TElapsedCase
{
    double Milliseconds;
    const char *Text;
};

// gtest uses this PrintTo to name a failing parameter by its milliseconds instead of printing the
// struct's raw bytes.
void PrintTo(const TElapsedCase &c, std::ostream *os)
{
    *os << c.Milliseconds << " ms";
}

class ElapsedTimeTextTest : public ::testing::TestWithParam<TElapsedCase>
{
};

TEST_P(ElapsedTimeTextTest, RendersHoursMinutesSeconds)
{
    EXPECT_EQ(ElapsedTimeText(GetParam().Milliseconds), QString::fromLatin1(GetParam().Text));
}

// The minutes are taken first and only the remaining seconds are rounded, so nothing carries.
// 59600 ms is 0 min and 59.6 s, giving "00:00:60"; 3599999 ms is 59 min and 59.999 s, giving
// "00:59:60". Ties go to even: 500 ms gives 0 and 2500 ms gives 2. Hours are not capped (360000000
// ms gives "100"), and negative or NaN input gives zeros.
INSTANTIATE_TEST_SUITE_P(Table, ElapsedTimeTextTest,
                         ::testing::Values(TElapsedCase{0, "00:00:00"}, TElapsedCase{499, "00:00:00"},
                                           TElapsedCase{500, "00:00:00"},   // tie to even 0
                                           TElapsedCase{999, "00:00:01"},
                                           TElapsedCase{1500, "00:00:02"},  // tie to even 2
                                           TElapsedCase{2500, "00:00:02"},  // tie to even 2
                                           TElapsedCase{3500, "00:00:04"},
                                           TElapsedCase{5000, "00:00:05"},
                                           TElapsedCase{59499, "00:00:59"},
                                           TElapsedCase{59500, "00:00:60"},  // tie to even 60
                                           TElapsedCase{59600, "00:00:60"}, // rounded after the minutes
                                           TElapsedCase{60000, "00:01:00"},
                                           TElapsedCase{61400, "00:01:01"},
                                           TElapsedCase{3599999, "00:59:60"},
                                           TElapsedCase{3600000, "01:00:00"},
                                           TElapsedCase{3723400, "01:02:03"},
                                           TElapsedCase{360000000, "100:00:00"},
                                           TElapsedCase{1234.5, "00:00:01"},
                                           TElapsedCase{-2000, "00:00:00"},
                                           TElapsedCase{std::numeric_limits<double>::quiet_NaN(), "00:00:00"}));

} // namespace
