/*
 * Makes the Oracle date format parser creatable by name under the Oracle kind's "DateFormatParser"
 * key.
 */
#include "formats/oracle/OracleFormatClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "formats/oracle/OracleDateFormatParser.h"

void RegisterOracleFormatClasses()
{
    const TKindRoleKey key(QStringLiteral("Oracle"));
    TRttiUtil::RegisterType<TOracleDateFormatParser>(key("DateFormatParser"));
}
