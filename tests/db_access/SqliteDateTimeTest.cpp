/*
 * Tests TSqliteDateTime in four directions: writing a TDbTimestamp as text for a given field type,
 * parsing text into an optional timestamp, refusing text that names no real date or time, and
 * turning Julian day numbers and Unix seconds into timestamps. The helpers stamp and withOffset
 * build the expected values that the formatting and parsing tables compare against.
 */
#include "db/access/sqlite/SqliteDateTime.h"

#include <gtest/gtest.h>

namespace {

// Builds a timestamp from its parts, with the fraction in nanoseconds; 500000000 therefore prints
// as ".500". The offset is left unset.
TDbTimestamp stamp(int y, int mo, int d, int h, int mi, int s, std::uint32_t ns = 0)
{
    TDbTimestamp value;
    value.year = y;
    value.month = mo;
    value.day = d;
    value.hour = h;
    value.minute = mi;
    value.second = s;
    value.fraction = ns;
    return value;
}

// Takes the value by copy and marks it as carrying an offset in minutes, so -330 means five and a
// half hours west and prints as "-05:30".
TDbTimestamp withOffset(TDbTimestamp value, int minutes)
{
    value.hasOffset = true;
    value.offsetMinutes = minutes;
    return value;
}

TEST(SqliteDateTimeTest, FormatsByFieldTypeWithFractionInGroupsOfThree)
{
    struct TCase
    {
        TDbTimestamp value;
        TFieldType type;
        const char *text;
    };
    // The fraction is written in groups of three digits, as many groups as it needs: 500000000 ns
    // gives ".500", 123456000 gives ".123456" and 1 gives ".000000001". A zero fraction under
    // ftDateTime prints none, and ftDate and ftTime keep only their own part.
    const TCase cases[] = {
        {stamp(2020, 1, 2, 3, 4, 5), ftDateTime, "2020-01-02 03:04:05"},
        {stamp(2020, 1, 2, 3, 4, 5, 500000000), ftTimeStamp, "2020-01-02 03:04:05.500"},
        {stamp(2020, 1, 2, 3, 4, 5, 123456000), ftTimeStamp, "2020-01-02 03:04:05.123456"},
        {stamp(2020, 1, 2, 3, 4, 5, 1), ftTimeStamp, "2020-01-02 03:04:05.000000001"},
        {stamp(2020, 1, 2, 3, 4, 5), ftDate, "2020-01-02"},
        {stamp(0, 0, 0, 23, 59, 58, 7000000), ftTime, "23:59:58.007"},
        {withOffset(stamp(2020, 1, 2, 3, 4, 5), -330), ftTimeStampOffset, "2020-01-02 03:04:05-05:30"},
        {withOffset(stamp(2020, 1, 2, 3, 4, 5), 60), ftTimeStampOffset, "2020-01-02 03:04:05+01:00"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TSqliteDateTime::format(c.value, c.type), QByteArray(c.text));
}

TEST(SqliteDateTimeTest, ParsesWhatItWritesAndSqliteForms)
{
    struct TCase
    {
        const char *text;
        TDbTimestamp value;
    };
    // Parsing accepts a "T" separator, "Z" as offset zero, a missing seconds part, a date alone,
    // surrounding spaces, a compact "-0530" offset and a time alone, which leaves the date zero.
    // Digits past the ninth are cut off, so ".1234567891" becomes 123456789 ns.
    const TCase cases[] = {
        {"2020-01-02 03:04:05.123456", stamp(2020, 1, 2, 3, 4, 5, 123456000)},
        {"2020-01-02T03:04:05Z", withOffset(stamp(2020, 1, 2, 3, 4, 5), 0)},
        {"2020-01-02 03:04", stamp(2020, 1, 2, 3, 4, 0)},
        {"2020-01-02", stamp(2020, 1, 2, 0, 0, 0)},
        {"  2020-01-02 03:04:05-0530 ", withOffset(stamp(2020, 1, 2, 3, 4, 5), -330)},
        {"03:04:05.5", stamp(0, 0, 0, 3, 4, 5, 500000000)},
        {"2020-01-02 03:04:05.1234567891", stamp(2020, 1, 2, 3, 4, 5, 123456789)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TDbTimestamp> parsed = TSqliteDateTime::parseText(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value());
        // The offset flag is checked on its own beside the text, so "Z" is told apart from no
        // offset at all.
        EXPECT_EQ(parsed->timestampOffsetText(), c.value.timestampOffsetText());
        EXPECT_EQ(parsed->hasOffset, c.value.hasOffset);
    }
}

TEST(SqliteDateTimeTest, RejectsTextThatIsNoDateTime)
{
    // Out-of-range parts are refused as well as plain words: month 13, February 30 and hour 25,
    // along with a bare run of digits and the empty text.
    for (const char *text : {"", "hello", "2020-13-01", "2020-02-30 00:00:00", "2020-01-02 25:00:00", "12345"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TSqliteDateTime::parseText(QString::fromLatin1(text)).has_value());
    }
}

TEST(SqliteDateTimeTest, ReadsJulianDaysAndUnixSecondsAsSqliteDoes)
{
    // julianday('2000-01-01 12:00:00') = 2451545.0; julianday('1969-12-31 18:00:00.250') below the epoch.
    EXPECT_EQ(TSqliteDateTime::fromJulianDay(2451545.0).timestampText(), QStringLiteral("2000-01-01 12:00:00.0"));
    // 2440587.25 is 1969-12-31 18:00, and 0.25/86400 of a day adds a quarter second, which shows
    // as ".25".
    EXPECT_EQ(TSqliteDateTime::fromJulianDay(2440587.25 + 0.25 / 86400).timestampText(),
              QStringLiteral("1969-12-31 18:00:00.25"));
    EXPECT_EQ(TSqliteDateTime::fromUnixSeconds(0).dateTimeText(), QStringLiteral("1970-01-01 00:00:00"));
    // Negative seconds count back from the epoch into the previous day.
    EXPECT_EQ(TSqliteDateTime::fromUnixSeconds(-1).dateTimeText(), QStringLiteral("1969-12-31 23:59:59"));
    // 1700000000 s is 19675 whole days plus 80000 s, and 80000 s is 22:13:20.
    EXPECT_EQ(TSqliteDateTime::fromUnixSeconds(1700000000).dateTimeText(), QStringLiteral("2023-11-14 22:13:20"));
}

} // namespace
