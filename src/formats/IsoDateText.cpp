#include "formats/IsoDateText.h"

#include "app/AppException.h"
#include "formats/DateFormatNames.h"
#include "formats/DateMaskReader.h"

namespace IsoDateText {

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
    if (resolvedFormat.trimmed().compare(DateFormatNames::CannotDetect(), Qt::CaseInsensitive) == 0)
        throw AppException(QStringLiteral("'%1' is not a date of any known format").arg(value));
    if (!IsReadableFormat(resolvedFormat))
        return value;
    const DateMaskReader::TResult result = DateMaskReader::Read(value, MaskOf(resolvedFormat));
    if (!result.Ok)
        throw AppException(result.Error);
    return result.Iso;
}

} // namespace IsoDateText
