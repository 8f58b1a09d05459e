/*
 * Checks that TSqliteValueText builds the same QString that Qt itself builds. Doubles are compared
 * against Qt's shortest round-trip text, first on fixed edge values and then on 200000 random
 * values. The edge values include signed zero, powers of ten around the switch to exponent form,
 * the smallest subnormal, the largest double, the infinities and NaN. Text is checked by a round
 * trip through toUtf8 on null, empty, accented, Japanese, surrogate-pair and long strings.
 */
#include "db/access/sqlite/SqliteValueText.h"

#include <QLocale>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

QString QtShortest(double value)
{
    // The 'g' format with FloatingPointShortest gives the fewest digits that read back as the same
    // double, which makes it the reference text for every case.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

TEST(SqliteValueTextTest, DoublesReadAsTheShortestTextQtWrites)
{
    const double cases[] = {0.0, -0.0, 1, -1, 100, 1000, 10000, 100000, 120000, 500000, 1e6, 1234567, 1e15, 1e16,
                            123456789012345.0, 12345678901234.5, 0.1, 0.01, 0.012, 0.001, 0.0001, 0.00012, 1.0 / 3,
                            2.0 / 3, 1234.56, -1234.56, 0.3, 0.7, 99.995, 1e-10, 1e300, 5e-324,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::nan("")};
    for (const double value : cases)
        EXPECT_EQ(TSqliteValueText::fromDouble(value), QtShortest(value)) << value;
}

TEST(SqliteValueTextTest, DoublesOfEveryMagnitudeAndScaleMatchQt)
{
    // A fixed seed draws the same values on every run, so a failure repeats, and the streamed
    // value shows which double failed.
    QRandomGenerator random(20261213);
    for (int i = 0; i < 200000; ++i) {
        // Decimals of up to 8 places and up to 17 digits, as amounts are,
        // and raw doubles of any size.
        const int places = random.bounded(9);
        // The modulo keeps at most 17 decimal digits. The shift of up to 56 bits then shrinks
        // them: shifting 99999999999999999 right by 56 leaves 1, so short and long numbers both
        // occur.
        const qint64 digits = static_cast<qint64>(random.generate64() % 100000000000000000ULL) / (qint64(1) << random.bounded(57));
        double value = static_cast<double>(digits) / std::pow(10.0, places);
        // Every fourth value is instead a fraction in [0, 1) scaled by a power of two from 2^-60
        // to 2^59, which reaches magnitudes no decimal of 8 places gives.
        if (i % 4 == 3)
            value = std::ldexp(random.generateDouble(), random.bounded(-60, 60));
        if (random.bounded(2) == 1)
            value = -value;
        // ASSERT stops at the first mismatch, so one bad conversion does not print thousands of
        // failures.
        ASSERT_EQ(TSqliteValueText::fromDouble(value), QtShortest(value)) << value;
    }
}

TEST(SqliteValueTextTest, Utf8TextsKeepEveryCharacter)
{
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("plain ascii 123"),
                             QStringLiteral("Zürich café"), QStringLiteral("日本語のテキスト"),
                             QString::fromUtf8("emoji \xF0\x9F\x98\x80 pair"), QString(300, QLatin1Char('x')) + QChar(0xE9)};
    for (const QString &text : texts) {
        const QByteArray utf8 = text.toUtf8();
        // The length is passed explicitly, so the conversion must take its size from the argument
        // and not look for a terminator.
        EXPECT_EQ(TSqliteValueText::fromUtf8(utf8.constData(), utf8.size()), text);
    }
}

} // namespace
