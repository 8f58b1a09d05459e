#include "engine/db2/DB2ConvertClassInit.h"

#include "app/RttiUtil.h"
#include "formats/db2/DB2DateFormatParser.h"

void RegisterDB2ConvertClasses()
{
    TRttiUtil::RegisterType<TDB2DateFormatParser>(QStringLiteral("UDB2DateFormatParser.TDB2DateFormatParser"));
}
