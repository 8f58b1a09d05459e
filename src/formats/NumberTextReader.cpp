/*
 * Reads a number text in two steps. Split takes off the sign, currency sign and exponent with one
 * pattern. ReadMantissa then decides which mark, if any, is the decimal one, consulting the
 * TReading flags only for a lone mark before exactly three digits, and drops the grouping marks.
 * Read puts the exponent and sign back, and mantissas with no single reading raise through
 * RaiseAmbiguous.
 */
#include "formats/NumberTextReader.h"

#include "app/AppException.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

[[noreturn]] void RaiseAmbiguous(const QString &text, const QString &reason)
{
    throw AppException(QStringLiteral("'%1' is not a valid number: %2").arg(text, reason));
}

bool HasNonZeroDigit(QStringView digits)
{
    for (QChar c : digits)
        if (c.isDigit() && c != QLatin1Char('0'))
            return true;
    return false;
}

// "1,234" may group digits; "0,125" and "1234,567" cannot: a first group
// holds one to three digits and is not zero.
bool CanBeFirstGroup(QStringView integerPart)
{
    // "1,234" may be grouped; "0,125", ",567" and "1234,567" cannot.
    return !integerPart.isEmpty() && integerPart.size() <= 3 && HasNonZeroDigit(integerPart);
}

// "1.234.567": every group after the first has three digits, the first one
// to three.
bool IsThreeDigitGrouping(QStringView integerPart, QChar mark)
{
    // "1.234.567" passes; "12.34.567" and ".234" fail.
    const QList<QStringView> groups = integerPart.split(mark);
    if (groups.front().isEmpty() || groups.front().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups.at(i).size() != 3)
            return false;
    return true;
}

} // namespace

bool TNumberTextReader::IsDecimalWithExponent(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)[eE][+-]?\\d+\\s*$"));
    return pattern.match(text).hasMatch();
}

// Sign, currency sign and exponent taken off; the mantissa left holds only
// digits, "," and "." and at least one digit.
std::optional<TNumberTextReader::TParts> TNumberTextReader::Split(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?)\\s*(\\$?)\\s*([+-]?)([0-9.,]*)([eE][+-]?[0-9]+)?(-?)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // At most one sign in any of the three places: "5-" is negative, and "-$-5" is no number.
    const QString signs = match.captured(1) + match.captured(3) + match.captured(6);
    if (signs.size() > 1)
        return std::nullopt;
    TParts parts;
    parts.Negative = signs == QLatin1String("-");
    parts.Mantissa = match.captured(4);
    parts.Exponent = match.captured(5);
    // A mantissa without digits, such as "$" or ".", is no number. Blanks outside the sign and "$"
    // make the pattern fail, so callers trim first.
    if (!std::any_of(parts.Mantissa.cbegin(), parts.Mantissa.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return parts;
}

std::optional<QString> TNumberTextReader::Read(const QString &text, QChar decimalMark) const
{
    const std::optional<TParts> parts = Split(text);
    if (!parts)
        return std::nullopt;
    QString result = ReadMantissa(text, parts->Mantissa, decimalMark) + parts->Exponent;
    if (parts->Negative)
        result.prepend(QLatin1Char('-'));
    return result;
}

QString TNumberTextReader::ReadMantissa(const QString &text, const QString &mantissa, QChar decimalMark) const
{
    const qsizetype lastComma = mantissa.lastIndexOf(QLatin1Char(','));
    const qsizetype lastPoint = mantissa.lastIndexOf(QLatin1Char('.'));
    const qsizetype commas = mantissa.count(QLatin1Char(','));
    const qsizetype points = mantissa.count(QLatin1Char('.'));

    // The position of the decimal mark, or -1 when every mark groups digits.
    qsizetype decimal = -1;
    // When both marks are present, the last one is decimal and must occur once: "1.234,5" gives
    // "1234.5", and "1,2.3.4" raises.
    if (commas > 0 && points > 0) {
        decimal = std::max(lastComma, lastPoint);
        if ((decimal == lastComma ? commas : points) > 1)
            RaiseAmbiguous(text, QStringLiteral("it has more than one decimal mark"));
    } else if (commas == 1) {
        const QStringView integerPart = QStringView(mantissa).left(lastComma);
        const qsizetype decimals = mantissa.size() - lastComma - 1;
        // A comma with nothing after it groups. A comma before three digits groups only when the
        // first group fits and the flag is off, so "1,234" gives "1234" or "1.234".
        const bool grouping = decimals == 0
            || (decimals == 3 && CanBeFirstGroup(integerPart) && !m_reading.ThreeDigitCommaIsDecimal);
        decimal = grouping ? -1 : lastComma;
    } else if (points == 1) {
        const qsizetype decimals = mantissa.size() - lastPoint - 1;
        // A point is decimal unless it precedes exactly three digits, fits a first group and the
        // flag is on; "5." stays "5.".
        const bool grouping = decimals == 3 && CanBeFirstGroup(QStringView(mantissa).left(lastPoint))
            && m_reading.ThreeDigitPointIsGrouping;
        decimal = grouping ? -1 : lastPoint;
    }

    // With no decimal mark the whole mantissa is the integer part: "1,2,3" becomes "123",
    // "1.234.567" becomes "1234567", and "1.2.3" raises.
    const QStringView integerPart = QStringView(mantissa).left(decimal < 0 ? mantissa.size() : decimal);
    if (integerPart.contains(QLatin1Char('.')) && !IsThreeDigitGrouping(integerPart, QLatin1Char('.')))
        RaiseAmbiguous(text, QStringLiteral("its point-separated groups are not groups of three digits"));

    QString result = integerPart.toString();
    result.remove(QLatin1Char(','));
    result.remove(QLatin1Char('.'));
    if (decimal >= 0)
        result += decimalMark + mantissa.mid(decimal + 1);
    return result;
}
