#include "formats/NumberFormatParser.h"

#include "app/AppException.h"
#include "app/StringUtil.h"
#include "app/SystemUtil.h"
#include "formats/TextQuotes.h"

#include <QStringView>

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

// The part before a three-digit comma group reads as "no integer part":
// "0,125", "-0,125", "'0,125'" or ",125" are decimals, never thousands.
bool IsZeroIntegerPart(QStringView integerPart)
{
    QStringView part = integerPart.trimmed();
    while (!part.isEmpty() && (part.front() == QLatin1Char('\'') || part.front() == QLatin1Char('"')))
        part = part.mid(1);
    if (!part.isEmpty() && (part.front() == QLatin1Char('-') || part.front() == QLatin1Char('+')))
        part = part.mid(1).trimmed();
    return part.isEmpty() || part == QLatin1String("0");
}

bool IsBooleanWord(QStringView word)
{
    static const QStringView words[] = {u"true", u"false", u"y", u"n", u"yes", u"no", u"是", u"否"};
    for (QStringView candidate : words)
        if (word.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsTrueWord(QStringView word)
{
    static const QStringView words[] = {u"true", u"y", u"yes", u"是"};
    for (QStringView candidate : words)
        if (word.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsUpperHexText(const QString &text)
{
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
    return qint64(value);
}

// The general form with 15 significant digits: "255", "1E15",
// "9.22337203685478E18".
QString GeneralFloatText(double value)
{
    QString text = QString::number(value, 'g', 15);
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
    return GeneralFloatText(double(ReadHex64(text)));
}

// "NumberInt(5)" -> "5": the text after the opening marker, one closing
// parenthesis dropped.
QString UnwrapCall(const QString &text, const QString &opening)
{
    return StringUtil::DropTrailingChar(StringUtil::SubStrAfter(text, opening), QLatin1Char(')'));
}

// "100-" -> "-100".
QString MoveTrailingMinusToFront(const QString &text)
{
    if (!EndsWithMinus(text))
        return text;
    return QLatin1Char('-') + StringUtil::SubStrBefore(text, QStringLiteral("-"));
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

TNumberFormat TNumberFormatParser::DetectNumberFormat(const QString &text) const
{
    if (IsNethedland(text))
        return nfNethedland;
    const QStringView trimmed = QStringView(text).trimmed();
    if (IsBooleanWord(trimmed))
        return nfBoolean;
    if (IsUpperHexText(text))
        return nfHex;
    if (trimmed.startsWith(QLatin1Char('$')))
        return nfDollar;
    if (trimmed.startsWith(QLatin1String("NumberInt")))
        return nfNumberInt;
    if (trimmed.startsWith(QLatin1String("NumberLong")))
        return nfNumberLong;
    return nfNormal;
}

bool TNumberFormatParser::IsNethedland(const QString &text) const
{
    if (EndsWithMinus(text))
        return true;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0 || comma == text.size() - 1)
        return false;
    if (IsCommaGroupedWithPointDecimal(text))
        return false;
    const QStringView decimals = QStringView(text).mid(comma + 1);
    if (decimals.size() == 3)
        return IsZeroIntegerPart(QStringView(text).left(comma)) || m_decimalSeparator == QLatin1Char(',');
    return !decimals.contains(QLatin1Char(','));
}

QString TNumberFormatParser::NormalizeNumber(const QString &text, TNumberFormat format, const QString &mode) const
{
    const bool databaseMode = IsDatabaseMode(mode);
    QString result = Rewrite(text, format, databaseMode);
    if (!databaseMode)
        result = ApplyLocaleSeparator(result);
    return StripEnclosingQuotes(result).trimmed();
}

QString TNumberFormatParser::Rewrite(const QString &text, TNumberFormat format, bool databaseMode) const
{
    switch (format) {
    case nfUndefined:
        return Rewrite(text, DetectNumberFormat(text), databaseMode);
    case nfNethedland:
        return RewriteNethedland(text, databaseMode);
    case nfBoolean:
        return IsTrueWord(QStringView(text).trimmed()) ? QStringLiteral("1") : QStringLiteral("0");
    case nfHex:
        return HexToDecimalText(text);
    case nfDollar:
        return RewriteDollar(text, databaseMode);
    case nfNumberInt:
        return UnwrapCall(text, QStringLiteral("NumberInt("));
    case nfNumberLong:
        return UnwrapCall(text, QStringLiteral("NumberLong("));
    case nfNormal:
        return RewriteNormal(text, databaseMode);
    }
    return text;
}

QString TNumberFormatParser::RewriteNethedland(const QString &text, bool databaseMode) const
{
    // A comma-grouped text met in a column detected as comma-decimal still
    // means what it says ("1,234.5" is 1234.5, never 1.2345).
    if (IsCommaGroupedWithPointDecimal(text))
        return RewriteNormal(MoveTrailingMinusToFront(text), databaseMode);
    if (!databaseMode && m_decimalSeparator == QLatin1Char(','))
        return text;
    QString result = MoveTrailingMinusToFront(text);
    result.remove(QLatin1Char('.'));
    result.replace(QLatin1Char(','), QLatin1Char('.'));
    return result;
}

QString TNumberFormatParser::RewriteNormal(QString text, bool databaseMode) const
{
    if (!databaseMode && m_decimalSeparator == QLatin1Char(',')) {
        if (IsCommaGroupedWithPointDecimal(text))
            text.remove(QLatin1Char(','));
        return text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (text.contains(QLatin1Char(',')))
        text.remove(QLatin1Char(','));
    return text;
}

QString TNumberFormatParser::RewriteDollar(const QString &text, bool databaseMode) const
{
    // The amount after the "$" is read like any number text, so that its
    // grouping commas do not reach the number reader ("$1,234.50" is
    // 1234.50), and a sign written before the "$" is kept ("-$5" is -5).
    const QString amount = StringUtil::SubStrAfter(text, QStringLiteral("$"));
    const QString sign = StringUtil::SubStrBefore(text, QStringLiteral("$")).trimmed();
    const TNumberFormat amountFormat = IsNethedland(amount) ? nfNethedland : nfNormal;
    const QString rewritten = Rewrite(amount, amountFormat, databaseMode);
    return sign == QLatin1String("-") ? QLatin1Char('-') + rewritten.trimmed() : rewritten;
}

QString TNumberFormatParser::ApplyLocaleSeparator(QString text) const
{
    if (m_decimalSeparator.isSpace() || m_decimalSeparator.isNull() || m_decimalSeparator == QLatin1Char(','))
        return text;
    if (m_decimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), m_decimalSeparator);
    return text;
}
