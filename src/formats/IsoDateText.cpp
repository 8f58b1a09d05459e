#include "formats/IsoDateText.h"

#include "app/AppException.h"
#include "formats/CompiledDateMask.h"
#include "formats/DateFormatNames.h"
#include "formats/DateMaskReader.h"

#include <optional>

namespace IsoDateText {

namespace {

// What a resolved format asks of its values, worked out once per format.
struct TFormatPlan
{
    bool CannotDetect = false;
    bool Readable = false;
    std::optional<TCompiledDateMask> Mask; // when Readable
};

const TFormatPlan &PlanOf(const QString &resolvedFormat)
{
    thread_local QString lastFormat;
    thread_local TFormatPlan lastPlan;
    thread_local bool planned = false;
    if (planned && (lastFormat.isSharedWith(resolvedFormat) || lastFormat == resolvedFormat))
        return lastPlan;
    lastPlan = TFormatPlan();
    lastPlan.CannotDetect = resolvedFormat.trimmed().compare(DateFormatNames::CannotDetect(), Qt::CaseInsensitive) == 0;
    lastPlan.Readable = IsReadableFormat(resolvedFormat);
    if (lastPlan.Readable)
        lastPlan.Mask.emplace(MaskOf(resolvedFormat));
    lastFormat = resolvedFormat;
    planned = true;
    return lastPlan;
}

} // namespace

bool IsReadableFormat(const QString &format)
{
    const QString trimmed = format.trimmed();
    return !trimmed.isEmpty() && trimmed.compare(DateFormatNames::AutoDetect(), Qt::CaseInsensitive) != 0
        && trimmed.compare(DateFormatNames::CannotDetect(), Qt::CaseInsensitive) != 0
        && !trimmed.contains(QLatin1String("excel"), Qt::CaseInsensitive);
}

QString MaskOf(const QString &format)
{
    if (format.contains(DateFormatNames::IsoDate(), Qt::CaseInsensitive))
        return QStringLiteral("yyyy-mm-ddThh24:mi:ss.fffTZR");
    return format.trimmed();
}

QString FromChosenFormat(const QString &value, const QString &resolvedFormat)
{
    const TFormatPlan &plan = PlanOf(resolvedFormat);
    if (plan.CannotDetect)
        throw AppException(QStringLiteral("'%1' is not a date of any known format").arg(value));
    if (!plan.Readable)
        return value;
    const DateMaskReader::TResult result = DateMaskReader::Read(value, *plan.Mask);
    if (!result.Ok)
        throw AppException(result.Error);
    return result.Iso;
}

} // namespace IsoDateText
