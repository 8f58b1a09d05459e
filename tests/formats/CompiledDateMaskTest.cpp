/*
 * Tests a date mask compiled into elements and values read by a mask. The first test checks how a
 * mask text is cut into codes and literal texts. The second checks that compiled masks and
 * per-format plans kept between calls never carry one format's reading into another.
 */
#include "formats/CompiledDateMask.h"

#include "support/QStringPrinter.h"
#include "app/AppException.h"
#include "formats/DateMaskReader.h"
#include "formats/IsoDateText.h"

#include <gtest/gtest.h>

using TCode = TCompiledDateMask::TCode;

TEST(CompiledDateMask, SplitsCodesLongestFirstAndKeepsLiterals)
{
    const TCompiledDateMask mask(QStringLiteral("YYYY-Mon-dd\"at\"hh24 hh:miAM.fffTZR yy mm dy ss T t"));
    std::vector<TCode> codes;
    QStringList texts;
    for (const TCompiledDateMask::TElement &element : mask.Elements()) {
        codes.push_back(element.Code);
        texts.append(element.Text);
    }
    const std::vector<TCode> expected = {
        TCode::Year4,  TCode::Character, TCode::MonthName, TCode::Character, TCode::Day,    TCode::Quoted,
        TCode::Hour24, TCode::Blanks,    TCode::Hour12,    TCode::Character, TCode::Minute, TCode::AmPm,
        TCode::Character, TCode::Fraction, TCode::Zone,    TCode::Blanks,    TCode::Year2,  TCode::Blanks,
        TCode::Month,  TCode::Blanks,    TCode::DayName,   TCode::Blanks,    TCode::Second, TCode::Blanks,
        TCode::TOrBlank, TCode::Blanks,  TCode::Character};
    // Longer codes are taken first, so hh24 gives Hour24 and the later hh gives Hour12. The quoted
    // "at" keeps its text without the quotes. An upper-case T is TOrBlank, while the final
    // lower-case t stays a literal.
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(texts.at(1), QStringLiteral("-"));
    EXPECT_EQ(texts.at(5), QStringLiteral("at"));
    EXPECT_EQ(texts.last(), QStringLiteral("t"));
}

// Compiled masks and per-format plans are kept between calls: taking turns
// between formats must never read a value by the previous one.
TEST(CompiledDateMask, AlternatingMasksReadEachValueByItsOwnMask)
{
    const QString value = QStringLiteral("05/03/2024");
    // Three rounds make each format come back after the other has been used. 05/03/2024 reads as 5
    // March by dd/mm/yyyy and as 3 May by mm/dd/yyyy.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(DateMaskReader::Read(value, QStringLiteral("dd/mm/yyyy")).Iso, QStringLiteral("2024-03-05"));
        EXPECT_EQ(DateMaskReader::Read(value, QStringLiteral("mm/dd/yyyy")).Iso, QStringLiteral("2024-05-03"));
        EXPECT_EQ(IsoDateText::FromChosenFormat(value, QStringLiteral("dd/mm/yyyy")), QStringLiteral("2024-03-05"));
        EXPECT_EQ(IsoDateText::FromChosenFormat(value, QStringLiteral("mm/dd/yyyy")), QStringLiteral("2024-05-03"));
        // Excel Date returns the text unchanged, while Cannot Detect and a mask the value does not
        // fit throw.
        EXPECT_EQ(IsoDateText::FromChosenFormat(value, QStringLiteral("Excel Date")), value);
        EXPECT_THROW(IsoDateText::FromChosenFormat(value, QStringLiteral("Cannot Detect")), AppException);
        EXPECT_THROW(IsoDateText::FromChosenFormat(value, QStringLiteral("yyyy-mm-dd")), AppException);
    }
    // Read does not throw: a misfit gives Ok false, with the mask quoted in Error.
    const DateMaskReader::TResult refused = DateMaskReader::Read(value, QStringLiteral("YYYY-MM-DD"));
    EXPECT_FALSE(refused.Ok);
    EXPECT_TRUE(refused.Error.contains(QStringLiteral("'YYYY-MM-DD'"))) << refused.Error.toStdString();
}
