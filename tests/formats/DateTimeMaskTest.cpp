/*
 * Checks that DateTimeMask::Format writes a moment by a mask. Codes work in either case, repeated
 * letters pad and single letters don't, and mm means minutes right after an hour. An am/pm marker
 * switches hours to 12-hour form, and quoted text is copied as it stands.
 */
#include "formats/DateTimeMask.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(DateTimeMask, Codes)
{
    const QDateTime afternoon(QDate(2024, 5, 6), QTime(13, 45, 10, 7));
    const QDateTime morning(QDate(2009, 11, 2), QTime(0, 5, 9, 250));
    struct TCase
    {
        const QDateTime &Moment;
        const char16_t *Mask;
        const char16_t *Text;
    };
    // Midnight shows as 12 AM, and the marker keeps the mask's case. zzz gives milliseconds while
    // 000000 is copied literally, and an unclosed quote runs to the end of the mask.
    const TCase cases[] = {
        {afternoon, u"YYYY-MM-DD HH:NN:SS", u"2024-05-06 13:45:10"},
        {afternoon, u"yyyy-mm-dd hh:nn:ss", u"2024-05-06 13:45:10"},
        {morning, u"YYYY-MM-DD HH:NN:SS", u"2009-11-02 00:05:09"},
        {morning, u"yy/m/d h:n:s", u"09/11/2 0:5:9"},
        {afternoon, u"hh:mm", u"13:45"},              // "mm" right after an hour is minutes
        {afternoon, u"hh mm", u"13 45"},
        {afternoon, u"mm/dd", u"05/06"},
        {afternoon, u"HH:NN:SS.zzz", u"13:45:10.007"},
        {afternoon, u"HH:NN:SS.000000", u"13:45:10.000000"},
        {afternoon, u"h:nn am/pm", u"1:45 pm"},
        {morning, u"h:nn AM/PM", u"12:05 AM"},
        {afternoon, u"hh:nn a/p", u"01:45 p"},
        {afternoon, uR"(YYYY-MM-DD"T"HH:NN:SS)", u"2024-05-06T13:45:10"},
        {afternoon, u"'day' dd", u"day 06"},
        {afternoon, u"YYYY \"unclosed", u"2024 unclosed"},
        {afternoon, u"", u""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DateTimeMask::Format(QString::fromUtf16(c.Mask), c.Moment), QString::fromUtf16(c.Text))
            << QString::fromUtf16(c.Mask).toStdString();
}
