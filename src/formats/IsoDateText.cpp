/*
 * Converts date texts to ISO form by reading each one with its detector-resolved format through
 * DateMaskReader. What a format needs is worked out once by PlanFor and kept per thread by PlanOf.
 * FromChosenFormat then only looks up the plan and, from it, raises, passes the value through or
 * reads it with the compiled mask.
 */
#include "formats/IsoDateText.h"

#include "app/AppException.h"
#include "formats/CompiledDateMask.h"
#include "formats/DateFormatNames.h"
#include "formats/DateMaskReader.h"

#include <QHash>

#include <optional>

namespace IsoDateText {

namespace {

// What a resolved format asks of its values, worked out once per format.
struct TFormatPlan
{
    // CannotDetect and Readable are never both true, since IsReadableFormat rejects the "Cannot
    // Detect" name. Mask is set exactly when Readable, which FromChosenFormat relies on when it
    // dereferences it.
    bool CannotDetect = false;
    bool Readable = false;
    std::optional<TCompiledDateMask> Mask; // when Readable
};

TFormatPlan PlanFor(const QString &resolvedFormat)
{
    TFormatPlan plan;
    plan.CannotDetect = resolvedFormat.trimmed().compare(DateFormatNames::CannotDetect(), Qt::CaseInsensitive) == 0;
    plan.Readable = IsReadableFormat(resolvedFormat);
    if (plan.Readable)
        plan.Mask.emplace(MaskOf(resolvedFormat));
    return plan;
}

// Values of several columns, or of one column read per value, take turns
// between a few formats: each keeps its plan.
const TFormatPlan &PlanOf(const QString &resolvedFormat)
{
    constexpr qsizetype MaxKept = 512;
    // Thread-local, so lookups need no locking. When 512 formats are kept, the whole cache is
    // dropped at once rather than one entry.
    thread_local QHash<QString, TFormatPlan> kept;
    const auto found = kept.constFind(resolvedFormat);
    if (found != kept.cend())
        return *found;
    if (kept.size() >= MaxKept)
        kept.clear();
    return *kept.insert(resolvedFormat, PlanFor(resolvedFormat));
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
    // Any format that contains the ISO date name, in any case, gets the fixed full mask; every
    // other format is only trimmed.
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
