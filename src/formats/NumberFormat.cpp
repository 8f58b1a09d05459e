/*
 * Names each TNumberFormat enumerator for the debug log; a value outside the enumeration leaves
 * the switch and is reported as "nfUndefined".
 */
#include "formats/NumberFormat.h"

QString NumberFormatName(TNumberFormat format)
{
    switch (format) {
    case nfUndefined: return QStringLiteral("nfUndefined");
    case nfNethedland: return QStringLiteral("nfNethedland");
    case nfBoolean: return QStringLiteral("nfBoolean");
    case nfHex: return QStringLiteral("nfHex");
    case nfDollar: return QStringLiteral("nfDollar");
    case nfNumberInt: return QStringLiteral("nfNumberInt");
    case nfNumberLong: return QStringLiteral("nfNumberLong");
    case nfNormal: return QStringLiteral("nfNormal");
    }
    return QStringLiteral("nfUndefined");
}
