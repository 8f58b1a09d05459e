/*
 * Checks that TExcelDateConverter turns spreadsheet day counts into date and time text, and that
 * it raises AppException for texts that are no day counts. Each case in the first table builds a
 * converter for one locale and compares ToText with the expected text. As the table shows, a whole
 * count gives a date alone and a count with a point also gives the time. A count whose whole part
 * is zero gives the time alone, and rounding the seconds may carry to the next midnight. The
 * second table expects the exact error message for texts that do not parse or that lie outside the
 * dates the converter accepts.
 */
#include "formats/ExcelDateConverter.h"

#include "support/QStringPrinter.h"
#include "app/AppException.h"

#include <gtest/gtest.h>

TEST(ExcelDateConverter, DayCountsAndFractions)
{
    // Numbers picks the locale the value is read with. Under German, "45000,5" gives only the date
    // while "45000.5" gives the date and time, so in both locales the time is asked for by a
    // written "." alone.
    struct TCase
    {
        QLocale::Language Numbers;
        const char16_t *Value;
        const char16_t *Text;
    };
    const TCase cases[] = {
        {QLocale::C, u"45000", u"2023-03-15"},
        {QLocale::C, u"45000.5", u"2023-03-15 12:00:00"},
        {QLocale::C, u"45000.0", u"2023-03-15 00:00:00"},
        {QLocale::C, u"1", u"1899-12-31"},
        {QLocale::C, u"61", u"1900-03-01"},
        {QLocale::C, u"0", u"00:00:00"},
        {QLocale::C, u"0.25", u"06:00:00"},
        {QLocale::C, u".5", u"12:00:00"},
        {QLocale::C, u"0.999988426", u"23:59:59"},
        {QLocale::C, u"-0.5", u"12:00:00"},
        {QLocale::C, u" 2958465.5 ", u"9999-12-31 12:00:00"},
        {QLocale::C, u"1.99999999999", u"1900-01-01 00:00:00"}, // rounds up to the next midnight
        {QLocale::C, u"4.5e4", u"2023-03-15 00:00:00"}, // a "." asks for the time
        {QLocale::C, u"0.99999999999", u"23:59:59"}, // a time alone never wraps to midnight
        {QLocale::C, u"-36522.5", u"1800-01-01 12:00:00"}, // days before day zero keep their date
        {QLocale::C, u"-1", u"1899-12-29"},
        {QLocale::C, u"2958465.99999", u"9999-12-31 23:59:59"},
        {QLocale::German, u"45000,5", u"2023-03-15"},
        {QLocale::German, u"45000.5", u"2023-03-15 12:00:00"},
        {QLocale::German, u"0,25", u"06:00:00"},
    };
    // Each case gets its own converter, so cases of different locales share nothing. The value is
    // streamed into the message so a failing row names its input.
    for (const TCase &c : cases)
        EXPECT_EQ(TExcelDateConverter(QLocale(c.Numbers)).ToText(QString::fromUtf16(c.Value)), QString::fromUtf16(c.Text))
            << QString::fromUtf16(c.Value).toStdString();
}

TEST(ExcelDateConverter, TextsThatAreNoDayCountsRaise)
{
    struct TCase
    {
        const char16_t *Value;
        const char16_t *Message;
    };
    // The messages quote the number as it was read: '1e300' appears as '1e+300', and
    // '2958465.9999999981' as '2958466'. This shows the range is checked after the time has been
    // rounded.
    const TCase cases[] = {
        {u"abc", u"'abc' is not a valid floating point value"},
        {u"", u"'' is not a valid floating point value"},
        {u"12:30", u"'12:30' is not a valid floating point value"},
        {u"nan", u"'nan' is not a valid floating point value"},
        {u"inf", u"'inf' is not a valid floating point value"},
        {u"2958466", u"'2958466' is not a valid date and time"},
        {u"-693594", u"'-693594' is not a valid date and time"},
        {u"1e300", u"'1e+300' is not a valid date and time"},
        // Rounding the time must not carry the date past the last day.
        {u"2958465.9999999981", u"'2958466' is not a valid date and time"},
        {u"2958465.99999999999", u"'2958466' is not a valid date and time"},
    };
    // One C-locale converter serves every case, since ToText is called on a const object.
    const TExcelDateConverter converter{QLocale::c()};
    for (const TCase &c : cases) {
        try {
            converter.ToText(QString::fromUtf16(c.Value));
            // ADD_FAILURE rather than FAIL, so a case that does not throw is reported and the loop
            // still runs the remaining cases.
            ADD_FAILURE() << "no exception for " << QString::fromUtf16(c.Value).toStdString();
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf16(c.Message));
        }
    }
}
