/*
 * Checks the text forms of TDbTimestamp, its conversion to and from QDateTime, and the mapping
 * between TFieldType values and their names. Every timestamp starts from one helper with a fixed
 * date and time, so only the fraction and the offset vary.
 */
#include "TestServers.h"
#include "db/access/DbTimestamp.h"
#include "db/access/FieldType.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// fraction counts nanoseconds, so 700000000 prints as .7 and 7 as .000000007.
TDbTimestamp at(std::uint32_t fraction, bool offset = false, int offsetMinutes = 0)
{
    TDbTimestamp value;
    value.year = 2020;
    value.month = 1;
    value.day = 2;
    value.hour = 3;
    value.minute = 4;
    value.second = 5;
    value.fraction = fraction;
    value.hasOffset = offset;
    value.offsetMinutes = offsetMinutes;
    return value;
}

TEST(DbValueTextTest, DateTimesUseTheStandardTextsAndKeepTheFractionExact)
{
    EXPECT_EQ(at(0).dateText(), QStringLiteral("2020-01-02"));
    EXPECT_EQ(at(0).timeText(), QStringLiteral("03:04:05"));
    EXPECT_EQ(at(0).dateTimeText(), QStringLiteral("2020-01-02 03:04:05"));
    // Trailing zeros of the nine-digit fraction are cut, but at least one digit stays: 0 gives .0
    // and 123456000 gives .123456.
    const std::pair<std::uint32_t, const char *> fractions[] = {
        {0, "2020-01-02 03:04:05.0"},
        {700000000, "2020-01-02 03:04:05.7"},
        {50000000, "2020-01-02 03:04:05.05"},   // not ".5": leading zeros carry the value
        {7, "2020-01-02 03:04:05.000000007"},
        {123456000, "2020-01-02 03:04:05.123456"},
    };
    for (const auto &[fraction, text] : fractions)
        EXPECT_EQ(at(fraction).timestampText(), QString::fromLatin1(text)) << fraction;
    // The offset follows a space as hours:minutes, with no plus sign: 90 minutes gives 01:30 and
    // -330 gives -05:30.
    EXPECT_EQ(at(500000000, true, 90).timestampOffsetText(), QStringLiteral("2020-01-02 03:04:05.5 01:30"));
    EXPECT_EQ(at(500000000, true, -330).timestampOffsetText(), QStringLiteral("2020-01-02 03:04:05.5 -05:30"));
    TDbTimestamp early = at(0);
    early.year = 33;
    EXPECT_EQ(early.dateText(), QStringLiteral("0033-01-02"));
}

TEST(DbValueTextTest, TimestampsConvertToAndFromQtWithoutLosingTheZone)
{
    // QTimeZone(3600) is an offset in seconds, read back as 60 minutes; 250 milliseconds become
    // 250000000 nanoseconds.
    const QDateTime zoned(QDate(2021, 6, 30), QTime(23, 59, 58, 250), QTimeZone(3600));
    const TDbTimestamp value = TDbTimestamp::fromDateTime(zoned);
    EXPECT_TRUE(value.hasOffset);
    EXPECT_EQ(value.offsetMinutes, 60);
    EXPECT_EQ(value.fraction, 250000000u);
    EXPECT_EQ(value.toDateTime(), zoned);
    // A QDateTime built without a zone carries no offset.
    EXPECT_FALSE(TDbTimestamp::fromDateTime(QDateTime(QDate(2021, 6, 30), QTime(1, 2))).hasOffset);
}

TEST(DbValueTextTest, FieldTypeNamesRoundTrip)
{
    // Walks every value from ftUnknown to ftSingle, so the enum is expected to have no gaps in
    // that range.
    for (int i = ftUnknown; i <= ftSingle; ++i) {
        const auto type = static_cast<TFieldType>(i);
        EXPECT_EQ(FieldTypeFromName(FieldTypeName(type)), type) << i;
    }
    // Names match whatever their case, and an unknown name gives ftUnknown rather than throwing.
    EXPECT_EQ(FieldTypeFromName(QStringLiteral("FTWIDEMEMO")), ftWideMemo);
    EXPECT_EQ(FieldTypeFromName(QStringLiteral("ftNoSuchType")), ftUnknown);
    EXPECT_EQ(FieldTypeName(ftOraClob), QStringLiteral("ftOraClob"));
    EXPECT_TRUE(IsTextLargeObjectFieldType(ftOraClob));
    EXPECT_FALSE(IsLargeObjectFieldType(ftVarBytes));
    EXPECT_TRUE(IsDateTimeFieldType(ftTimeStampOffset));
}

} // namespace
