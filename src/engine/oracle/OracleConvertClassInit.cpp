#include "engine/oracle/OracleConvertClassInit.h"

#include "app/RttiUtil.h"
#include "formats/oracle/OracleDateFormatParser.h"

void RegisterOracleConvertClasses()
{
    TRttiUtil::RegisterType<TOracleDateFormatParser>(
        QStringLiteral("UOracleDateFormatParser.TOracleDateFormatParser"));
}
