#include "db/access/DbArrayFailureRate.h"

#include <gtest/gtest.h>

namespace {

struct TRateCase
{
    int rows;
    int failedRows;
    int largest;
    int expected;
};

class DbArrayFailureRateTest : public ::testing::TestWithParam<TRateCase>
{
};

// About one array in three should hold a bad row: 0.35 bad rows per array,
// rounded down to a power of two, at least four rows, never above the
// largest size.
TEST_P(DbArrayFailureRateTest, ArraySizeFollowsTheShareOfRefusedRows)
{
    TDbArrayFailureRate rate;
    rate.note(GetParam().rows, GetParam().failedRows);
    EXPECT_EQ(rate.arrayRows(GetParam().largest), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DbArrayFailureRateTest,
                         ::testing::Values(TRateCase{0, 0, 1000, 1000},      // nothing known yet
                                           TRateCase{5000, 0, 1000, 1000},   // no failures
                                           TRateCase{1000, 5, 1000, 64},     // 1 in 200: 70 wanted
                                           TRateCase{1000, 1, 100, 100},     // 350 wanted, 100 allowed
                                           TRateCase{1000, 100, 1000, 4},    // 1 in 10: the smallest size
                                           TRateCase{1000, 1000, 1000, 4},   // every row bad
                                           TRateCase{1000, 5, 3, 3}));       // tiny arrays stay as they are

TEST(DbArrayFailureRateHistoryTest, CleanRowsGrowTheArraysBackAndResetForgets)
{
    TDbArrayFailureRate rate;
    rate.note(1000, 10);
    const int afterFailures = rate.arrayRows(1000);
    EXPECT_LT(afterFailures, 1000);
    for (int i = 0; i < 400; ++i)
        rate.note(1000, 0);
    EXPECT_EQ(rate.arrayRows(1000), 1000) << "old failures kept the arrays small";

    rate.note(1000, 10);
    EXPECT_LT(rate.arrayRows(1000), 1000);
    rate.reset();
    EXPECT_EQ(rate.arrayRows(1000), 1000);
}

TEST(DbArrayFailureRateHistoryTest, RowsGoAloneWhileAQuarterOrMoreFail)
{
    TDbArrayFailureRate rate;
    EXPECT_FALSE(rate.rowsAloneCheaper());
    rate.note(100, 20);
    EXPECT_FALSE(rate.rowsAloneCheaper());
    rate.note(100, 30); // 50 of 200
    EXPECT_TRUE(rate.rowsAloneCheaper());
    rate.note(10, 0);
    EXPECT_FALSE(rate.rowsAloneCheaper());
}

} // namespace
