/*
 * Default item naming, e.g. "a/b\c" becomes "a_b_c".
 */
#include "session/DestSetContainOptions.h"

QString TDestSetContainOptions::SanitizeItemName(const QString &name) const
{
    QString sanitized = name;
    sanitized.replace(QLatin1Char('\\'), QLatin1Char('_'));
    sanitized.replace(QLatin1Char('/'), QLatin1Char('_'));
    return sanitized;
}
