/*
 * Turns generic date masks into DB2 TIMESTAMP_FORMAT masks and cleans values in a fixed order of
 * steps, taking out zone markers, the ISO "T" separator and a trailing "Z".
 */
#include "formats/db2/DB2DateFormatParser.h"

#include "app/StringUtil.h"

QString TDB2DateFormatParser::TranslateFormat(const QString &format) const
{
    return ReplaceFractionRuns(format).toUpper();
}

QString TDB2DateFormatParser::BuildDateExpression(const QString &format, TDateTargetType) const
{
    QString mask = ReplaceExcelNames(ExpandIsoFormat(format));
    // The spaced form goes first, so that no stray space is left where the zone stood.
    mask.remove(QLatin1String(" TZR"));
    mask.remove(QLatin1String("TZR"));
    const qsizetype separator = mask.indexOf(QLatin1Char('T'));
    if (separator >= 0)
        mask[separator] = QLatin1Char(' ');
    return StringUtil::DropTrailingChar(mask, QLatin1Char('Z'));
}

void TDB2DateFormatParser::AdjustValue()
{
    TranslateLocalAmPm();
    TranslateLocalMonths();
    ExtractIsoDate();
    StripTimeZone();
    ReplaceDateTimeSeparator();
    DropTrailingZ();
}
