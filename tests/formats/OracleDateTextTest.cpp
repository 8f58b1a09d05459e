#include "formats/oracle/OracleDateText.h"

#include "support/QStringPrinter.h"
#include "ScopedDefaultLocale.h"

#include <gtest/gtest.h>

// Every element of an Oracle mask writes what TO_DATE with the same mask
// reads back; names stay English under any locale.
TEST(OracleDateText, MasksWithNamesMeridianAndFractions)
{
    struct TCase
    {
        const char *Mask;
        const char *Text;
    };
    const TCase cases[] = {
        {"DD-MON-YY", "12-DEC-26"},
        {"dd-Mon-yyyy", "12-Dec-2026"},
        {"DD-mon-RR", "12-dec-26"},
        {"DD MONTH YYYY", "12 DECEMBER 2026"},
        {"YYYY-MM-DD HH:MI:SS AM", "2026-12-12 06:27:59 PM"},
        {"YYYY-MM-DD HH12:MI:SS pm", "2026-12-12 06:27:59 pm"},
        {"YYYY-MM-DD HH:MI:SS A.M.", "2026-12-12 06:27:59 P.M."},
        {"YYYY-MM-DD HH24:MI:SS", "2026-12-12 18:27:59"},
        {"yyyy/mm/dd hh24:mi", "2026/12/12 18:27"},
        {"YYYY-MM-DD HH24:MI:SS.FF6", "2026-12-12 18:27:59.000000"},
        {"YYYY-MM-DD HH24:MI:SS.FF3", "2026-12-12 18:27:59.000"},
        {"YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"", "2026-12-12T18:27:59Z"},
        {"DY DD MON YYYY", "SAT 12 DEC 2026"},
        {"Day, DDD", "Saturday, 346"},
        {"SSSSS", "66479"},
        // Without a meridian indicator the afternoon is never written as
        // the morning.
        {"HH:MI", "18:27"},
        {"HH12:MI \"AM\"", "18:27 AM"},
    };
    const ScopedDefaultLocale german{QLocale(QLocale::German)};
    const QDateTime moment(QDate(2026, 12, 12), QTime(18, 27, 59));
    for (const TCase &c : cases)
        EXPECT_EQ(OracleDateText::Format(QString::fromLatin1(c.Mask), moment), QString::fromLatin1(c.Text)) << c.Mask;
    EXPECT_EQ(OracleDateText::Format(QStringLiteral("HH:MI AM"), QDateTime(QDate(2026, 1, 1), QTime(0, 5))),
              QStringLiteral("12:05 AM"));
}
