#include "formats/oracle/OracleDateFormatParser.h"

#include "formats/DateFormatNames.h"
#include "formats/oracle/OracleDateText.h"

#include <QDateTime>

namespace {

const QString &SevenDigitFraction()
{
    static const QString format = QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff");
    return format;
}

const QString &SevenDigitFractionWithZone()
{
    static const QString format = QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff TZR");
    return format;
}

QString QuotedForSql(QString text)
{
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Oracle reads at most six fraction digits into a timestamp here, so the
// digits after the first "." are cut to six; whatever follows them (a zone)
// stays. A value without such a fraction is left alone: dropping its last
// character would change the seconds.
QString CutFractionToSixDigits(const QString &value)
{
    const qsizetype point = value.indexOf(QLatin1Char('.'));
    if (point < 0)
        return value;
    qsizetype end = point + 1;
    while (end < value.size() && value.at(end).unicode() >= '0' && value.at(end).unicode() <= '9')
        ++end;
    const qsizetype digits = end - point - 1;
    if (digits <= 6)
        return value;
    return value.left(point + 7) + value.mid(end);
}

} // namespace

void TOracleDateFormatParser::InitSpecialFormats() const
{
    AddSpecialFormat(SevenDigitFraction());
    AddSpecialFormat(SevenDigitFractionWithZone());
}

void TOracleDateFormatParser::AdjustSpecialValue()
{
    CurrentValue() = CutFractionToSixDigits(CurrentValue());
}

void TOracleDateFormatParser::AdjustValue()
{
    TranslateLocalAmPm();
    TranslateLocalMonths();
    ExtractIsoDate();
    ReplaceSysdate();
}

void TOracleDateFormatParser::ReplaceSysdate()
{
    if (CurrentValue().compare(QLatin1String("sysdate"), Qt::CaseInsensitive) != 0)
        return;
    const QString mask = ChosenFormat().isEmpty() ? QStringLiteral("YYYY-MM-DD HH24:MI:SS") : ChosenFormat();
    CurrentValue() = OracleDateText::Format(mask, QDateTime::currentDateTime());
}

QString TOracleDateFormatParser::TranslateFormat(const QString &format) const
{
    QString result = format;
    result.replace(QLatin1String("TZR"), QLatin1String("TZH:TZM"));
    result = ReplaceFractionRuns(result);
    // Lower case keeps these letters out of the literal-"T" quoting below.
    result.replace(QLatin1String("TZ"), QLatin1String("tz"));
    result.replace(QLatin1String("Time"), QLatin1String("time"));
    if (format != DateFormatNames::CannotDetectColumn())
        result.replace(QLatin1Char('T'), QLatin1String("\"T\""));
    // A mask translated before already has its "T" quoted.
    result.replace(QLatin1String("\"\"T\"\""), QLatin1String("\"T\""));
    if (result.endsWith(QLatin1Char('Z')))
        result.replace(QLatin1Char('Z'), QLatin1String("\"Z\""));
    return result.toUpper();
}

QString TOracleDateFormatParser::BuildDateExpression(const QString &format, TDateTargetType target) const
{
    QString mask = format.contains(QLatin1String("EXCEL"), Qt::CaseInsensitive) ? format : ExpandIsoFormat(format);
    mask = ReplaceExcelNames(mask);
    static const QString dateMask = QStringLiteral("YYYY-MM-DD HH24:MI:SS");
    static const QString timestampMask = QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF6");
    // Masks go into SQL string literals; a quote in a hand-written format
    // must not end the literal.
    const QString quotedMask = QuotedForSql(mask);
    if (!mask.contains(QLatin1String("TZH:TZM"))) {
        if (mask.contains(QLatin1String("FF")) && target != TDateTargetType::TimeStamp)
            return QStringLiteral("TO_DATE(to_char(TO_TIMESTAMP(ParamName,'%1'),'%2'),'%2')").arg(quotedMask, dateMask);
        return mask;
    }
    if (target == TDateTargetType::TimeStampOffset)
        return mask;
    const QString zoned = QStringLiteral("TO_TIMESTAMP_TZ(ParamName,'%1')").arg(quotedMask);
    if (target == TDateTargetType::TimeStamp)
        return QStringLiteral("TO_TIMESTAMP(to_char(%1,'%2'),'%2')").arg(zoned, timestampMask);
    return QStringLiteral("TO_DATE(to_char(%1,'%2'),'%2')").arg(zoned, dateMask);
}
