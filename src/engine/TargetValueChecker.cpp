/*
 * Decides whether a target database would take a bound value into a column, answering an empty
 * text or a reason that ends with an SQLSTATE. FirstRefusal first asks TakesAtFirstSight, a cheap
 * test whose every true matches an empty Check, and calls Check only when that test answers false.
 * Check then dispatches on the column to the NOT NULL, rowid, text, number and date checks. The
 * kind's virtual answers are read once into m_traits by LearnTraits on the first Traits call and
 * reused for every row. Numbers beyond the cheap range are written out as decimal text, parsed
 * into a sign and digit strings, and rounded and measured as strings, so no C++ number width
 * limits them.
 */
#include "engine/TargetValueChecker.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "db/access/DbValue.h"

#include <cmath>

namespace {

// A decimal number split into its parts: "-0012.50" -> negative, "12", "50".
struct TDecimal
{
    bool Negative = false;
    // Digit strings as written, with leading and trailing zeros kept; either may be empty, though
    // ParseDecimal refuses both being empty.
    QString Whole;
    QString Fraction;
};

// Moves the decimal point by exponent places: "1.5" e2 -> "150".
void ApplyExponent(TDecimal &decimal, int exponent)
{
    if (exponent > 0) {
        // Fraction is padded with zeros to at least exponent digits, and its first exponent digits
        // join Whole: "1.5" e2 pads "5" to "50", giving Whole "150" and Fraction "".
        const QString moved = decimal.Fraction.leftJustified(exponent, QLatin1Char('0'));
        decimal.Whole += moved.left(exponent);
        decimal.Fraction = moved.mid(exponent);
    } else if (exponent < 0) {
        // Whole is padded on the left to at least -exponent digits, and its last -exponent digits
        // go before Fraction: "12.5" e-3 pads to "012", giving Fraction "0125" and an empty Whole.
        const QString whole = decimal.Whole.rightJustified(-exponent, QLatin1Char('0'));
        decimal.Fraction = whole.right(-exponent) + decimal.Fraction;
        decimal.Whole = whole.left(whole.size() + exponent);
    }
}

// Accepts an optional sign, digits, an optional point with digits and an optional exponent; a
// digit must stand before or after the point, so "." and "-" fail while "5." and ".5" pass.
bool ParseDecimal(const QString &text, TDecimal &decimal)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    decimal.Negative = false;
    if (i < trimmed.size() && (trimmed.at(i) == QLatin1Char('+') || trimmed.at(i) == QLatin1Char('-')))
        decimal.Negative = trimmed.at(i++) == QLatin1Char('-');
    const qsizetype wholeStart = i;
    while (i < trimmed.size() && trimmed.at(i).isDigit())
        ++i;
    decimal.Whole = trimmed.mid(wholeStart, i - wholeStart);
    decimal.Fraction.clear();
    if (i < trimmed.size() && trimmed.at(i) == QLatin1Char('.')) {
        const qsizetype fractionStart = ++i;
        while (i < trimmed.size() && trimmed.at(i).isDigit())
            ++i;
        decimal.Fraction = trimmed.mid(fractionStart, i - fractionStart);
    }
    if (decimal.Whole.isEmpty() && decimal.Fraction.isEmpty())
        return false;
    if (i < trimmed.size() && (trimmed.at(i) == QLatin1Char('e') || trimmed.at(i) == QLatin1Char('E'))) {
        bool ok = false;
        // Everything after the 'e' must read as one integer, so trailing characters fail here.
        const int exponent = trimmed.mid(i + 1).toInt(&ok);
        // Bounding the exponent bounds the zeros ApplyExponent pads into the digit strings.
        if (!ok || qAbs(exponent) > 9999)
            return false;
        ApplyExponent(decimal, exponent);
        return true;
    }
    // Without an exponent the digits must reach the end: "12abc" fails.
    return i == trimmed.size();
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The year of a date text in any other form: leading blanks, a sign, up
// to nine digits.
[[gnu::noinline]] bool LeadingYearOfAnyForm(const QString &text, int &year)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    const bool negative = i < text.size() && text.at(i) == QLatin1Char('-');
    if (negative)
        ++i;
    const qsizetype start = i;
    year = 0;
    // At most nine digits keep year within int, since 999999999 is below 2^31.
    for (; i < text.size() && IsAsciiDigit(text.at(i)) && i - start < 9; ++i)
        year = year * 10 + (text.at(i).unicode() - u'0');
    // A year needs a digit followed by a dash and a digit: "-4712-01-01" gives -4712, while ten
    // digits stop the loop on a digit instead of a dash and fail.
    if (i == start || i + 1 >= text.size() || text.at(i) != QLatin1Char('-') || !IsAsciiDigit(text.at(i + 1)))
        return false;
    if (negative)
        year = -year;
    return true;
}

// The year of a date text ("2020-01-31 ...", "-4712-01-01"); false when
// the text does not start with one.
inline bool LeadingYear(const QString &text, int &year)
{
    // The form a writer binds, first: four digits, a dash and a digit.
    if (text.size() > 5 && text.at(4) == QLatin1Char('-') && IsAsciiDigit(text.at(5)) && IsAsciiDigit(text.at(0))
        && IsAsciiDigit(text.at(1)) && IsAsciiDigit(text.at(2)) && IsAsciiDigit(text.at(3))) {
        // "2020-01-31" gives (2*10+0)*100 + (2*10+0) = 2020.
        year = ((text.at(0).unicode() - u'0') * 10 + (text.at(1).unicode() - u'0')) * 100 + (text.at(2).unicode() - u'0') * 10
            + (text.at(3).unicode() - u'0');
        return true;
    }
    return LeadingYearOfAnyForm(text, year);
}

// Whole numbers of a bound integer value, without text.
bool IntegerOf(const TDbValue &value, qint64 &integer)
{
    // Only the two integer kinds count; doubles, texts and booleans answer false and take the
    // other tests.
    if (value.kind() == TDbValue::vkInt32)
        integer = value.asInt32();
    else if (value.kind() == TDbValue::vkInt64)
        integer = value.asInt64();
    else
        return false;
    return true;
}

QString WithoutLeadingZeros(const QString &digits)
{
    qsizetype first = 0;
    // All zeros give an empty text, which FitsInteger reads as zero.
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

// The digits of the number rounded half away from zero to scale decimals,
// as one integer text: 12.345 at scale 2 -> "1235".
QString RoundedDigits(const TDecimal &decimal, int scale)
{
    // Padding to scale + 1 digits makes sure the digit after the kept ones exists; that digit
    // decides the rounding. The sign plays no part, which makes the rounding half away from zero.
    QString fraction = decimal.Fraction.leftJustified(scale + 1, QLatin1Char('0'));
    const bool roundUp = scale >= 0 && fraction.at(scale) >= QLatin1Char('5');
    QString digits = decimal.Whole + fraction.left(scale);
    if (!roundUp)
        return WithoutLeadingZeros(digits);
    qsizetype i = digits.size() - 1;
    // The carry turns trailing nines into zeros, and a 1 goes in front when every digit was a
    // nine: 9.99 at scale 1 gives "99", then "00", then "100".
    while (i >= 0 && digits.at(i) == QLatin1Char('9'))
        digits[i--] = QLatin1Char('0');
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(digits.at(i).unicode() + 1);
    return WithoutLeadingZeros(digits);
}

QString NumberText(const TDbValue &value)
{
    switch (value.kind()) {
    case TDbValue::vkInt32:
        return QString::number(value.asInt32());
    case TDbValue::vkInt64:
        return QString::number(value.asInt64());
    case TDbValue::vkDouble: {
        // Fifteen significant digits in 'g' form; an exponent form is rewritten in fixed notation
        // so ParseDecimal sees plain digits, with 0 decimals when the magnitude reaches 1 and 30
        // otherwise: 1e20 becomes "100000000000000000000".
        const QString text = QString::number(value.asDouble(), 'g', 15);
        if (!text.contains(QLatin1Char('e')))
            return text;
        return QString::number(value.asDouble(), 'f', qAbs(value.asDouble()) >= 1 ? 0 : 30);
    }
    case TDbValue::vkBool:
        return value.asBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TDbValue::vkText:
        return value.asText();
    // The empty text fails ParseDecimal, so CheckNumber answers "not a number" for these kinds.
    default:
        return QString();
    }
}

// Whether the digits (no sign, no leading zeros) lie within a signed
// integer of bits width.
bool FitsInteger(const QString &digits, bool negative, int bits)
{
    // The largest magnitude, 2^63, has 19 digits, so longer texts never fit and never reach
    // toULongLong.
    if (digits.size() > 19)
        return false;
    bool ok = false;
    const quint64 magnitude = digits.isEmpty() ? 0 : digits.toULongLong(&ok);
    if (!digits.isEmpty() && !ok)
        return false;
    // The negative side may reach the limit itself: for 16 bits, "32768" fits when negative and
    // not when positive.
    const quint64 limit = quint64(1) << (bits - 1);
    return negative ? magnitude <= limit : magnitude < limit;
}

} // namespace

std::unique_ptr<TTargetValueChecker> TTargetValueChecker::ForKind(const QString &kind)
{
    // An empty kind, or one with no class registered for the role, gets the generic checker.
    const QString className = QualifiedRoleClassName(CanonicalKindName(kind), QStringLiteral("ValueChecker"));
    if (!kind.isEmpty() && TRttiUtil::IsRegistered(className))
        return TRttiUtil::CreateAs<TTargetValueChecker>(className);
    return std::make_unique<TTargetValueChecker>();
}

TTargetColumnRule TTargetValueChecker::ColumnRule(const QString &name, const QString &declaredType, bool notNull,
                                                   bool primaryKey, int) const
{
    // A primary-key column counts as NOT NULL; the length unit is settled once per column through
    // the LengthUnit override.
    TTargetColumnRule rule = TTargetColumnRule::Parse(name, declaredType, notNull || primaryKey);
    rule.Unit = LengthUnit(rule);
    return rule;
}

inline bool TTargetValueChecker::FitsAtFirstSight(const TTargetColumnRule &column, const TDbValue &value)
{
    qint64 integer = 0;
    const bool isInteger = IntegerOf(value, integer);
    // At 64 bits any qint64 fits; otherwise the range is -2^(Bits-1) to 2^(Bits-1)-1, -32768 to
    // 32767 for 16 bits.
    if (column.Family == TTargetColumnRule::Integer && isInteger)
        return column.Bits >= 64 || (integer >= -(qint64(1) << (column.Bits - 1)) && integer < (qint64(1) << (column.Bits - 1)));
    const int wholeDigits = column.Precision - column.Scale;
    // Integer columns with non-integer values, exact columns without a precision and more than 15
    // whole digits all answer false and leave the answer to the exact path.
    if (column.Family != TTargetColumnRule::Exact || column.Precision <= 0 || wholeDigits < 0 || wholeDigits > 15)
        return false;
    // Well inside the largest value the column holds: no rounding can
    // reach it. Values near it take the exact path.
    static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // For NUMERIC(5,2) the whole digits are 3 and the limit 999: 998.9 passes here, while 999.996,
    // which rounds to 1000.00, must be measured.
    const double limit = Powers[wholeDigits] * 0.999;
    if (isInteger)
        return static_cast<double>(qAbs(integer)) < limit;
    // Texts and non-finite doubles never pass here.
    return value.kind() == TDbValue::vkDouble && std::isfinite(value.asDouble()) && std::fabs(value.asDouble()) < limit;
}

void TTargetValueChecker::LearnTraits() const
{
    // The mutable member lets the const Traits fill itself on first use; Known is set after the
    // answers it guards.
    m_traits.EnforcesTypes = EnforcesDeclaredTypes();
    m_traits.EmptyTextIsNull = ReadsEmptyTextAsNull();
    m_traits.MinYear = MinYear();
    m_traits.MaxYear = MaxYear();
    m_traits.Known = true;
}

// Inlined into FirstRefusal: it runs for every checked value of every row.
// Each answer of true is one Check would give with an empty reason.
inline bool TTargetValueChecker::TakesAtFirstSight(const TTargetColumnRule &column, const TDbValue &value,
                                                   const TTraits &traits) const
{
    // The steps follow Check's order, so a true here never hides a refusal Check would give.
    if (IsNullValue(value))
        return !column.NotNull;
    if (column.RowId)
        return false;
    if (!traits.EnforcesTypes)
        return true;
    switch (column.Family) {
    case TTargetColumnRule::Text: {
        if (value.kind() != TDbValue::vkText || column.Length <= 0)
            return true;
        const qsizetype units = value.asText().size();
        // Three bytes per UTF-16 unit bounds the UTF-8 length: for a 10-byte column a 3-unit text
        // (at most 9 bytes) is taken, while a 4-unit text goes to Check.
        return (column.Unit == TTargetColumnRule::Bytes ? 3 * units : units) <= column.Length;
    }
    case TTargetColumnRule::Exact:
    case TTargetColumnRule::Integer:
        return FitsAtFirstSight(column, value);
    case TTargetColumnRule::DateTime: {
        if (value.kind() != TDbValue::vkText)
            return true;
        int year = 0;
        // A text without a leading year answers false here, and CheckDate then takes it.
        return LeadingYear(value.asText(), year) && year >= traits.MinYear && year <= traits.MaxYear;
    }
    default:
        return true;
    }
}

// Inlined into both callers.
inline QString TTargetValueChecker::Check(const TTargetColumnRule &column, const TDbValue &value, const TTraits &traits) const
{
    if (IsNullValue(value))
        return column.NotNull ? QStringLiteral("NULL in a NOT NULL column (SQLSTATE 23502)") : QString();
    // The rowid is checked before the type-enforcement test, so even a target that stores anything
    // refuses a rowid that is not whole.
    if (column.RowId)
        return CheckRowId(value);
    if (!traits.EnforcesTypes)
        return QString();
    switch (column.Family) {
    case TTargetColumnRule::Text:
        // Only text values are measured; other values in a text column are taken.
        return value.kind() == TDbValue::vkText ? CheckText(column, value.asText()) : QString();
    case TTargetColumnRule::Exact:
    case TTargetColumnRule::Integer:
        return CheckNumber(column, value);
    case TTargetColumnRule::DateTime:
        return CheckDate(column, value);
    default:
        return QString();
    }
}

QString TTargetValueChecker::Check(const TTargetColumnRule &column, const TDbValue &value) const
{
    return Check(column, value, Traits());
}

qsizetype TTargetValueChecker::FirstRefusal(const std::vector<TTargetColumnRule> &rules,
                                            const std::vector<const TDbValue *> &values, QString &reason) const
{
    // Traits are read once for the whole row; values must hold at least as many non-null pointers
    // as rules, since each is dereferenced by index.
    const TTraits &traits = Traits();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // Most values stop here; Check, which builds the reason text, runs only for the rest.
        if (TakesAtFirstSight(rules[i], *values[i], traits))
            continue;
        QString refusal = Check(rules[i], *values[i], traits);
        if (refusal.isEmpty())
            continue;
        reason = std::move(refusal);
        return static_cast<qsizetype>(i);
    }
    return -1;
}

bool TTargetValueChecker::MayRefuse(const TTargetColumnRule &column) const
{
    // NOT NULL and rowid columns can refuse even when the target does not enforce declared types,
    // matching Check's order.
    if (column.NotNull || column.RowId)
        return true;
    if (!Traits().EnforcesTypes)
        return false;
    switch (column.Family) {
    case TTargetColumnRule::Text:
        return column.Length > 0;
    case TTargetColumnRule::Exact:
    case TTargetColumnRule::Integer:
    case TTargetColumnRule::DateTime:
        return true;
    default:
        return false;
    }
}

qsizetype TTargetValueChecker::Utf8Length(const QString &text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A unit below 0x80 takes 1 byte and one below 0x800 takes 2. A high surrogate followed by
        // a low one takes 4, with both units consumed, and any other unit takes 3: "é€😀" counts 2
        // + 3 + 4 = 9.
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

qsizetype TTargetValueChecker::CharacterLength(const QString &text)
{
    qsizetype length = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        // Each low surrogate right after a high one removes one from the unit count: "a😀" has 3
        // units and 2 characters.
        if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
            --length;
    }
    return length;
}

qsizetype TTargetValueChecker::TextLength(const TTargetColumnRule &column, const QString &text)
{
    if (column.Unit == TTargetColumnRule::Bytes)
        return Utf8Length(text);
    return CharacterLength(text);
}

QString TTargetValueChecker::LengthUnitName(const TTargetColumnRule &column)
{
    return column.Unit == TTargetColumnRule::Bytes ? QStringLiteral("bytes") : QStringLiteral("characters");
}

QString TTargetValueChecker::CheckText(const TTargetColumnRule &column, const QString &text) const
{
    if (column.Length <= 0)
        return QString();
    // A character takes one or two UTF-16 units, and at most three bytes a
    // unit: most texts fit without being counted.
    const qsizetype most = column.Unit == TTargetColumnRule::Bytes ? 3 * text.size() : text.size();
    if (most <= column.Length)
        return QString();
    const qsizetype length = TextLength(column, text);
    if (length <= column.Length)
        return QString();
    // A target that cuts trailing blanks takes the text when it fits without them: CHAR(3) takes
    // "ab   " because "ab" has 2 characters.
    if (CutsTrailingBlanks()) {
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
            --end;
        if (TextLength(column, text.left(end)) <= column.Length)
            return QString();
    }
    // The reported length includes any trailing blanks.
    return QStringLiteral("value too long: %1 %2 for %3 (SQLSTATE 22001)").arg(length).arg(LengthUnitName(column), column.DeclaredType);
}

QString TTargetValueChecker::CheckNumber(const TTargetColumnRule &column, const TDbValue &value) const
{
    if (FitsAtFirstSight(column, value))
        return QString();
    TDecimal decimal;
    // Texts that are not decimal numbers, and kinds NumberText gives no digits for, end here.
    if (!ParseDecimal(NumberText(value), decimal))
        return QStringLiteral("not a number for %1 (SQLSTATE 22018)").arg(column.DeclaredType);
    if (column.Family == TTargetColumnRule::Integer) {
        // Integer columns round to a whole number first: 127.5 becomes "128", out of range for 8
        // bits.
        const QString digits = RoundedDigits(decimal, 0);
        if (!FitsInteger(digits, decimal.Negative, column.Bits))
            return QStringLiteral("out of range for %1 (SQLSTATE 22003)").arg(column.DeclaredType);
        return QString();
    }
    if (column.Precision <= 0)
        return QString();
    const QString digits = RoundedDigits(decimal, column.Scale);
    // Whole digits are the rounded digits less the scale: at NUMERIC(5,2), 999.996 rounds to
    // "100000", and 6 - 2 = 4 exceeds the 3 allowed.
    const qsizetype wholeDigits = digits.size() - column.Scale;
    // When Scale exceeds Precision the allowed count is negative, so a count of 0 or less can
    // exceed it; qMax then shows it as 0.
    if (wholeDigits > column.Precision - column.Scale)
        return QStringLiteral("numeric overflow: %1 digits before the point for %2 (SQLSTATE 22003)")
            .arg(qMax<qsizetype>(wholeDigits, 0))
            .arg(column.DeclaredType);
    return QString();
}

QString TTargetValueChecker::CheckRowId(const TDbValue &value)
{
    bool whole = false;
    switch (value.kind()) {
    case TDbValue::vkInt32:
    case TDbValue::vkInt64:
    case TDbValue::vkBool:
        whole = true;
        break;
    // 9.2e18 stays below 2^63 (about 9.223e18), so such an integral double fits a 64-bit rowid.
    case TDbValue::vkDouble:
        whole = std::isfinite(value.asDouble()) && std::trunc(value.asDouble()) == value.asDouble()
            && std::fabs(value.asDouble()) < 9.2e18;
        break;
    case TDbValue::vkText: {
        // "12.0" passes because its fraction "0" loses its zeros to nothing, while "5e-1" fails
        // with Fraction "5", and an empty text fails parsing.
        TDecimal decimal;
        // A text SQLite reads as a whole number ("12", "12.0", "1e3").
        whole = ParseDecimal(value.asText(), decimal) && WithoutLeadingZeros(decimal.Fraction).isEmpty()
            && FitsInteger(WithoutLeadingZeros(decimal.Whole), decimal.Negative, 64);
        break;
    }
    default:
        break;
    }
    return whole ? QString() : QStringLiteral("datatype mismatch: the rowid takes whole numbers only (SQLSTATE 22018)");
}

QString TTargetValueChecker::CheckDate(const TTargetColumnRule &column, const TDbValue &value) const
{
    // Non-text values, and texts without a readable leading year, are taken: only a year that can
    // be read is checked.
    if (value.kind() != TDbValue::vkText)
        return QString();
    int year = 0;
    if (!LeadingYear(value.asText(), year))
        return QString();
    if (year < Traits().MinYear || year > Traits().MaxYear)
        return QStringLiteral("year %1 out of range for %2 (SQLSTATE 22008)").arg(year).arg(column.DeclaredType);
    return QString();
}
