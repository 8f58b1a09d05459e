/*
 * Forwards column-format questions to an optional parser and narrows detected formats down to date
 * formats. SuggestFormat passes three gates: the virtual IsEnabled and IsDateField, which both
 * answer false here, and the presence of a parser. So the base class suggests nothing until a
 * subclass overrides the gates. MatchDetectedDateColumn takes the column format in the detector's
 * notation, keeps it only if IsDateColumnFormat accepts it, and then translates it.
 */
#include "formats/DateFormatMatcher.h"

#include "formats/DateFormatNames.h"

TDateFormatMatcher::TDateFormatMatcher(TDateFormatParser *parser)
    : m_parser(parser)
{
}

TDateFormatMatcher::~TDateFormatMatcher() = default;

TDateFormatParser *TDateFormatMatcher::GetParser() const
{
    return m_parser;
}

QString TDateFormatMatcher::MatchColumn(int column, const TSampleRows &rows) const
{
    TDateFormatParser *parser = GetParser();
    return parser ? parser->DetectColumnDBFormat(rows, column) : QString();
}

bool TDateFormatMatcher::IsEnabled() const
{
    return false;
}

bool TDateFormatMatcher::IsDateField(const QString &) const
{
    return false;
}

QString TDateFormatMatcher::SuggestFormat(const QString &fieldName, int column, const TSampleRows &rows) const
{
    if (!IsEnabled() || !IsDateField(fieldName) || !GetParser())
        return QString();
    return MatchColumn(column, rows);
}

QStringList TDateFormatMatcher::GetFormatChoices() const
{
    const TDateFormatParser *parser = GetParser();
    return parser ? parser->FormatChoices() : QStringList();
}

bool TDateFormatMatcher::IsDateColumnFormat(const QString &detectorFormat, bool excludeYymmdd)
{
    const QString upper = detectorFormat.toUpper();
    // The upper-cased text is compared, so "Cannot Detect" and "CANNOT DETECT" are both rejected,
    // as is any name containing EXCEL in any case, e.g. "Excel DateTime".
    if (upper == DateFormatNames::CannotDetectColumn() || upper.contains(QLatin1String("EXCEL")))
        return false;
    // These two checks compare case-sensitively, so "YYYYMM" passes.
    if (detectorFormat == QLatin1String("yyyymm"))
        return false;
    return !(excludeYymmdd && detectorFormat == QLatin1String("yymmdd"));
}

QString TDateFormatMatcher::MatchDetectedDateColumn(int column, const TSampleRows &rows) const
{
    TDateFormatParser *parser = GetParser();
    if (!parser)
        return QString();
    const QString detected = parser->DetectColumnFormat(rows, column);
    return IsDateColumnFormat(detected, false) ? parser->TranslateFormat(detected) : QString();
}
