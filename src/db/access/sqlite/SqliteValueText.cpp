#include "db/access/sqlite/SqliteValueText.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace {

// Decimal places tried by the fixed-point way.
constexpr int MaxDecimals = 6;
// Up to 15 significant digits a decimal maps to one double and back, so the
// first decimal of that size that reads back as the value is the shortest.
constexpr double MaxScaled = 1e15;
constexpr std::array<double, MaxDecimals + 1> PowersOfTen{1, 10, 100, 1e3, 1e4, 1e5, 1e6};

// Where the plain notation is no longer than the exponent one; beyond it
// the shortest text takes an exponent (1e+05, 1e-04).
bool PlainNotationWins(qint64 scaled, int decimals, double magnitude)
{
    if (magnitude < 0.01)
        return false;
    if (decimals > 0)
        return true;
    // A whole number: "1e+05" is shorter than "100000" from five trailing
    // zeros on; with at most three the plain text is shorter whatever the digits.
    int trailingZeros = 0;
    for (qint64 rest = scaled; rest != 0 && rest % 10 == 0; rest /= 10)
        ++trailingZeros;
    return trailingZeros <= 3;
}

QString PlainText(qint64 scaled, int decimals, bool negative)
{
    char16_t buffer[32];
    char16_t *end = std::end(buffer);
    char16_t *first = end;
    quint64 rest = static_cast<quint64>(scaled);
    int written = 0;
    do {
        if (written == decimals && decimals > 0)
            *--first = u'.';
        *--first = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
        ++written;
    } while (rest != 0 || written <= decimals);
    if (negative)
        *--first = u'-';
    return QString(reinterpret_cast<const QChar *>(first), end - first);
}

} // namespace

QString TSqliteValueText::fromUtf8(const char *data, qsizetype size)
{
    const bool ascii = QtPrivate::isAscii(QLatin1StringView(data, size));
    return ascii ? QString::fromLatin1(data, size) : QString::fromUtf8(data, size);
}

QString TSqliteValueText::fromDouble(double value)
{
    const double magnitude = std::fabs(value);
    if (value == 0 || !std::isfinite(value))
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    for (int decimals = 0; decimals <= MaxDecimals; ++decimals) {
        const double scaled = std::nearbyint(magnitude * PowersOfTen[decimals]);
        if (scaled >= MaxScaled)
            break;
        // Both operands are exact: the quotient is the double nearest to the decimal.
        if (scaled / PowersOfTen[decimals] != magnitude)
            continue;
        const qint64 digits = static_cast<qint64>(scaled);
        if (!PlainNotationWins(digits, decimals, magnitude))
            break;
        return PlainText(digits, decimals, value < 0);
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
