/*
 * Reads a flag entry: a number is true when non-zero; otherwise only "true", in any case, is true.
 */
#include "db/TableInfo.h"

bool TTableInfo::FlagValue(const TNameValueList &list, const QString &name)
{
    const QString text = list.Value(name).trimmed();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    if (isNumber)
        return number != 0;
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
