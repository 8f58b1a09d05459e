/*
 * Runs the same 40-row read for every driver case at fetch sizes 1, 1000 and 7, and compares the
 * text of each date, time, timestamp and flag.
 */
#include "DriverSuite.h"

// Fixed-size values (dates, times, booleans, timestamps) sit in row arrays
// at the size of their C structures; every row of a multi-row fetch must
// read back exactly what a one-row fetch reads.
class RowArrayFixedSizeTest : public DriverSuite
{
};

TEST_P(RowArrayFixedSizeTest, DatesTimesAndFlagsReadTheSameInEveryRowOfAnArray)
{
    exec(QStringLiteral("create table lb_fixed (id integer primary key, day date, clock time, stamp timestamp, flag %1)")
             .arg(driver().boolType));
    const int rows = 40;
    // Row r gets year 1950 + r, month 1 + r % 12 and day 1 + r % 28, so row 1 is 1951-02-02 as
    // checked below; every third row has its flag set.
    for (int row = 0; row < rows; ++row)
        exec(QStringLiteral("insert into lb_fixed (id, day, clock, stamp, flag) values (%1, '19%2-%3-%4', '%5:%6:07', "
                            "'2001-%3-%4 %5:%6:07', %7)")
                 .arg(row)
                 .arg(50 + row)
                 .arg(1 + row % 12, 2, 10, QLatin1Char('0'))
                 .arg(1 + row % 28, 2, 10, QLatin1Char('0'))
                 .arg(row % 24, 2, 10, QLatin1Char('0'))
                 .arg(row % 60, 2, 10, QLatin1Char('0'))
                 .arg(row % 3 == 0 ? QStringLiteral("true") : QStringLiteral("false")));

    const auto readAll = [&](int fetchSize) {
        TDbQuery select(m_connection.get());
        select.setFetchSize(fetchSize);
        select.setSql(QStringLiteral("select day, clock, stamp, flag from lb_fixed order by id"));
        select.open();
        QStringList lines;
        for (; !select.eof(); select.next())
            lines << QStringList({select.text(0), select.text(1), select.text(2), select.text(3)}).join(QLatin1Char('|'));
        return lines;
    };
    const QStringList one = readAll(1);
    ASSERT_EQ(one.size(), rows);
    EXPECT_TRUE(one[1].startsWith(QStringLiteral("1951-02-02|")));
    // A fetch size of 1000 takes all 40 rows in one array, while 7 leaves a partial last array,
    // since 40 = 5 × 7 + 5.
    EXPECT_EQ(readAll(1000), one);
    EXPECT_EQ(readAll(7), one);
}

INSTANTIATE_TEST_SUITE_P(Drivers, RowArrayFixedSizeTest, ::testing::ValuesIn(DriverCases()), DriverCaseName);
