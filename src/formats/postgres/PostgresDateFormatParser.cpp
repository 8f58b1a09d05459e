#include "formats/postgres/PostgresDateFormatParser.h"

#include "formats/DateFormatNames.h"
#include "formats/DateMaskReader.h"
#include "formats/IsoDateText.h"

QString TPostgresDateFormatParser::BuildDateExpression(const QString &format, TDateTargetType target) const
{
    if (!IsoDateText::IsReadableFormat(format))
        return TDateFormatParser::BuildDateExpression(format, target);
    const QString mask = IsoDateText::MaskOf(format);
    QString type = QStringLiteral("timestamp");
    if (!DateMaskReader::HasDatePart(mask))
        type = QStringLiteral("time");
    else if (target == TDateTargetType::TimeStampOffset)
        type = QStringLiteral("timestamptz");
    return QStringLiteral("cast(ParamName as %1)").arg(type);
}

void TPostgresDateFormatParser::AdjustValue()
{
    TranslateLocalAmPm();
    TranslateLocalMonths();
    ExtractIsoDate();
    // Without a chosen format the value's own format is used: a text no
    // format fits is rejected instead of reaching the table unread.
    const QString format = ResolvedFormat().trimmed().isEmpty() ? DetectFormat(CurrentValue()) : ResolvedFormat();
    CurrentValue() = IsoDateText::FromChosenFormat(CurrentValue(), format);
}
