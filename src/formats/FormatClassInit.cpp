#include "formats/FormatClassInit.h"

#include "app/RttiUtil.h"
#include "formats/db2/DB2DateFormatParser.h"
#include "formats/oracle/OracleDateFormatParser.h"

void RegisterFormatClasses()
{
    TRttiUtil::RegisterType<TDB2DateFormatParser>(QStringLiteral("UDB2DateFormatParser.TDB2DateFormatParser"));
    TRttiUtil::RegisterType<TOracleDateFormatParser>(QStringLiteral("UOracleDateFormatParser.TOracleDateFormatParser"));
}
