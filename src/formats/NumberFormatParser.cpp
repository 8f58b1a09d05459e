/*
 * Detects the textual form of a number column and rewrites a value into a plain number text.
 * NormalizeNumber is the entry point: a plain decimal text is kept, and otherwise the column's
 * format (detected from the text while nfUndefined) picks a Rewrite branch. The branches are
 * boolean words, hexadecimal through ReadHex64, wrapper calls, or TNumberTextReader through
 * ReadNumber. Outside "DB" mode the point then becomes the locale's separator, and enclosing
 * quotes and blanks go last.
 */
#include "formats/NumberFormatParser.h"

#include "app/AppException.h"
#include "app/StringUtil.h"
#include "app/SystemUtil.h"
#include "formats/NumberTextReader.h"
#include "formats/TextQuotes.h"

#include <QStringView>

#include <charconv>

namespace {

bool EndsWithMinus(const QString &text)
{
    return text.endsWith(QLatin1Char('-'));
}

// "1,234.5" and "12,345,678.9": a comma before a later point can only be a
// thousands separator, whatever the locale says, so the commas are grouping
// and the point is the decimal mark.
bool IsCommaGroupedWithPointDecimal(const QString &text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return comma >= 0 && text.indexOf(QLatin1Char('.'), comma + 1) >= 0;
}

// "1.234,567": a point before a later comma is a thousands separator, so
// the comma is the decimal mark whatever the digits after it.
bool IsPointGroupedWithCommaDecimal(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point >= 0 && text.indexOf(QLatin1Char(','), point + 1) >= 0;
}

// Blanks and enclosing quotes do not belong to the number: "'1,234'" and
// "1,234 " mean what "1,234" means.
QString NumberCore(const QString &text)
{
    return TextQuotes::StripEnclosing(TextQuotes::StripEnclosing(text.trimmed(), QLatin1Char('\'')), QLatin1Char('"'))
        .trimmed();
}

// The part before a three-digit comma group reads as "no integer part":
// "0,125", "-0,125", "'0,125'" or ",125" are decimals, never thousands.
bool IsZeroIntegerPart(QStringView integerPart)
{
    // Any leading quotes, then one sign and its blanks, are skipped: "-0" and "'0" count as zero,
    // "00" and "-01" do not.
    QStringView part = integerPart.trimmed();
    while (!part.isEmpty() && (part.front() == QLatin1Char('\'') || part.front() == QLatin1Char('"')))
        part = part.mid(1);
    if (!part.isEmpty() && (part.front() == QLatin1Char('-') || part.front() == QLatin1Char('+')))
        part = part.mid(1).trimmed();
    return part.isEmpty() || part == QLatin1String("0");
}

// "$5", "-$5" and "+ $5".
bool IsDollarAmount(QStringView text)
{
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+')))
        text = text.mid(1).trimmed();
    return text.startsWith(QLatin1Char('$'));
}

bool IsBooleanWord(QStringView word)
{
    // Compared with the whole trimmed text in any case, so "YES" counts but "yes!" and "1" do not.
    static const QStringView words[] = {u"true", u"false", u"y", u"n", u"yes", u"no", u"是", u"否"};
    for (QStringView candidate : words)
        if (word.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsTrueWord(QStringView word)
{
    // In Rewrite, any text not in this list, even one that is no boolean word, becomes "0".
    static const QStringView words[] = {u"true", u"y", u"yes", u"是"};
    for (QStringView candidate : words)
        if (word.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsUpperHexText(const QString &text)
{
    // Checked first because "1E5" is also made only of digits and A to F letters.
    if (TNumberTextReader::IsDecimalWithExponent(text))
        return false;
    // Only digits and uppercase A to F, with at least one letter: "1F" is hexadecimal, while
    // "123", "1f" and "" are not. The text is not trimmed, so " 1F" is not either.
    bool hasLetter = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'F')
            hasLetter = true;
        else if (u < '0' || u > '9')
            return false;
    }
    return hasLetter;
}

int HexDigitValue(char16_t u)
{
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

[[noreturn]] void RaiseNotInteger(const QString &text)
{
    throw AppException(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Up to 16 hexadecimal digits (leading zeros aside) read as a signed 64-bit
// integer: the top bit set gives a negative number, as the two's complement.
qint64 ReadHex64(const QString &text)
{
    const QStringView digits = QStringView(text).trimmed();
    if (digits.isEmpty())
        RaiseNotInteger(text);
    quint64 value = 0;
    // Leading zeros are not counted, so "0000000000000000001" reads as 1, while a seventeenth
    // significant digit raises before the shift could lose bits.
    int significant = 0;
    for (QChar c : digits) {
        const int digit = HexDigitValue(c.unicode());
        if (digit < 0)
            RaiseNotInteger(text);
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 16)
            RaiseNotInteger(text);
        value = (value << 4) | quint64(digit);
    }
    // The cast takes the top bit as the sign: "FFFFFFFFFFFFFFFF" gives -1.
    return qint64(value);
}

// The general form with 15 significant digits: "255", "1E15",
// "9.22337203685478E18".
QString GeneralFloatText(double value)
{
    QString text = QString::number(value, 'g', 15);
    // QString::number writes the exponent as "e+15" or "e-05"; the rest rewrites it as "E15" or
    // "E-5", keeping at least one digit.
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    QString mantissa = text.left(e);
    QStringView exponent = QStringView(text).mid(e + 1);
    QString sign;
    if (exponent.startsWith(QLatin1Char('-')))
        sign = QStringLiteral("-");
    if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+')))
        exponent = exponent.mid(1);
    while (exponent.size() > 1 && exponent.front() == QLatin1Char('0'))
        exponent = exponent.mid(1);
    return mantissa + QLatin1Char('E') + sign + exponent.toString();
}

QString HexToDecimalText(const QString &text)
{
    // Goes through a double, so values above 2^53 lose exactness: "FF" gives "255",
    // "7FFFFFFFFFFFFFFF" gives "9.22337203685478E18".
    return GeneralFloatText(double(ReadHex64(text)));
}

// "NumberInt(5)" -> "5": the text after the opening marker, one closing
// parenthesis dropped.
QString UnwrapCall(const QString &text, const QString &opening)
{
    return StringUtil::DropTrailingChar(StringUtil::SubStrAfter(text, opening), QLatin1Char(')'));
}

QString StripEnclosingQuotes(const QString &text)
{
    return TextQuotes::StripEnclosing(TextQuotes::StripEnclosing(text, QLatin1Char('\'')), QLatin1Char('"'));
}

} // namespace

TNumberFormatParser::TNumberFormatParser()
    : TNumberFormatParser(SystemUtil::LocaleDecimalSeparator())
{
}

TNumberFormatParser::TNumberFormatParser(QChar decimalSeparator)
    : m_decimalSeparator(decimalSeparator)
{
}

bool TNumberFormatParser::IsPlainDecimal(QStringView text)
{
    // Accepts "-0", "12" and "1.50"; rejects "", "-", "+1", "1.", ".5", "1,5" and any text with
    // blanks.
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const auto digitsFrom = [&text](qsizetype at) {
        qsizetype end = at;
        while (end < text.size() && text.at(end).unicode() >= '0' && text.at(end).unicode() <= '9')
            ++end;
        return end;
    };
    const qsizetype integerEnd = digitsFrom(i);
    if (integerEnd == i)
        return false;
    if (integerEnd == text.size())
        return true;
    if (text.at(integerEnd) != QLatin1Char('.'))
        return false;
    const qsizetype fractionEnd = digitsFrom(integerEnd + 1);
    return fractionEnd > integerEnd + 1 && fractionEnd == text.size();
}

std::optional<double> TNumberFormatParser::PlainDecimalValue(QStringView text)
{
    // The length cap keeps the text within the stack buffer. IsPlainDecimal has already limited it
    // to ASCII, so narrowing each character to char keeps it.
    constexpr qsizetype MaxShortText = 64;
    if (text.size() > MaxShortText || !IsPlainDecimal(text))
        return std::nullopt;
    char latin1[MaxShortText];
    for (qsizetype i = 0; i < text.size(); ++i)
        latin1[i] = char(text.at(i).unicode());
    double value = 0;
    const auto [end, error] = std::from_chars(latin1, latin1 + text.size(), value);
    if (error != std::errc() || end != latin1 + text.size())
        return std::nullopt;
    return value;
}

TNumberFormat TNumberFormatParser::DetectNumberFormat(const QString &text) const
{
    // Order matters: the comma-decimal test runs first, so "$1,5" and "100-" are nfNethedland, not
    // nfDollar or nfNormal.
    if (IsNethedland(text))
        return nfNethedland;
    const QStringView trimmed = QStringView(text).trimmed();
    if (IsBooleanWord(trimmed))
        return nfBoolean;
    if (IsUpperHexText(text))
        return nfHex;
    if (IsDollarAmount(trimmed))
        return nfDollar;
    if (trimmed.startsWith(QLatin1String("NumberInt")))
        return nfNumberInt;
    if (trimmed.startsWith(QLatin1String("NumberLong")))
        return nfNumberLong;
    return nfNormal;
}

bool TNumberFormatParser::IsNethedland(const QString &rawText) const
{
    const QString text = NumberCore(rawText);
    // A trailing minus alone decides: "100-" and "1.5-" are treated as comma-decimal texts.
    if (EndsWithMinus(text))
        return true;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0 || comma == text.size() - 1)
        return false;
    if (IsCommaGroupedWithPointDecimal(text))
        return false;
    if (IsPointGroupedWithCommaDecimal(text))
        return true;
    // Everything after the first comma. "1,5" and "1,23" are comma decimals and "1,234,567" is
    // not. Exactly three digits need a zero integer part ("0,125") or a comma locale separator
    // ("1,234").
    const QStringView decimals = QStringView(text).mid(comma + 1);
    if (decimals.size() == 3)
        return IsZeroIntegerPart(QStringView(text).left(comma)) || m_decimalSeparator == QLatin1Char(',');
    return !decimals.contains(QLatin1Char(','));
}

QString TNumberFormatParser::NormalizeNumber(const QString &text, TNumberFormat format, const QString &mode) const
{
    // Only a plain text in a normal or not yet known column skips detection; a plain text in a
    // boolean or hex column still goes through that column's rewrite.
    const bool plain = (format == nfNormal || format == nfUndefined) && IsPlainDecimal(text);
    if (plain)
        format = nfNormal;
    else if (format == nfUndefined)
        format = DetectNumberFormat(text);
    const bool databaseMode = IsDatabaseMode(mode);
    // DB mode wants the point form, which a plain text already is, so it is returned unchanged.
    if (plain && databaseMode)
        return text;
    QString result = plain ? text : Rewrite(text, format, databaseMode);
    // With a comma locale, forms other than normal and dollar keep their points, because
    // RewriteNethedland left comma-decimal texts as written. A plain "1.5" in SQL mode still
    // becomes "1,5".
    if (!databaseMode && (m_decimalSeparator != QLatin1Char(',') || format == nfNormal || format == nfDollar))
        result = ApplyLocaleSeparator(result);
    return StripEnclosingQuotes(result).trimmed();
}

QString TNumberFormatParser::Rewrite(const QString &text, TNumberFormat format, bool databaseMode) const
{
    switch (format) {
    case nfNethedland:
        return RewriteNethedland(text, databaseMode);
    case nfBoolean:
        return IsTrueWord(QStringView(text).trimmed()) ? QStringLiteral("1") : QStringLiteral("0");
    case nfHex:
        return HexToDecimalText(text);
    case nfDollar:
        return ReadNumber(text, format);
    case nfNumberInt:
        return UnwrapCall(text, QStringLiteral("NumberInt("));
    case nfNumberLong:
        return UnwrapCall(text, QStringLiteral("NumberLong("));
    case nfUndefined:
    case nfNormal:
        return ReadNumber(text, format);
    }
    return text;
}

QString TNumberFormatParser::RewriteNethedland(const QString &text, bool databaseMode) const
{
    // With a comma locale and an SQL literal, a comma-decimal text is already in the locale's own
    // form and passes as written.
    if (!databaseMode && m_decimalSeparator == QLatin1Char(','))
        return text;
    return ReadNumber(text, nfNethedland);
}

// The value the text means, with "." as its decimal mark; a text that is no
// number at all passes unchanged for the caller's conversion to report. The
// column's format settles "1,234" and "1.234" only: "$1.234,50" in a dollar
// column and "1.5-" in a comma-decimal one keep their meaning.
QString TNumberFormatParser::ReadNumber(const QString &text, TNumberFormat format) const
{
    TNumberTextReader::TReading reading;
    // With a "." locale, "1,234" in a normal column reads as grouping and gives "1234"; with a ","
    // locale it gives "1.234". "1.234" stays "1.234" except in an nfNethedland column, where it
    // gives "1234".
    reading.ThreeDigitCommaIsDecimal = format == nfNethedland || m_decimalSeparator == QLatin1Char(',');
    reading.ThreeDigitPointIsGrouping = format == nfNethedland;
    const QString core = NumberCore(text);
    // A text that is no number comes back as its stripped core, so "'abc'" gives "abc", not the
    // original text.
    return TNumberTextReader(reading).Read(core).value_or(core);
}

QString TNumberFormatParser::ApplyLocaleSeparator(QString text) const
{
    // A blank or null separator leaves the text as it is. Any other separator replaces every
    // point, so "-1234.5" becomes "-1234,5" with a comma.
    if (m_decimalSeparator.isSpace() || m_decimalSeparator.isNull())
        return text;
    if (m_decimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), m_decimalSeparator);
    return text;
}
