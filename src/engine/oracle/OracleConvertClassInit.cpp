#include "engine/oracle/OracleConvertClassInit.h"

#include "app/RttiUtil.h"
#include "engine/oracle/OracleWriter.h"
#include "formats/oracle/OracleDateFormatParser.h"

void RegisterOracleConvertClasses()
{
    TRttiUtil::RegisterType<TOracleWriter>(QStringLiteral("UOracleWriter.TOracleWriter"));
    TRttiUtil::RegisterType<TOracleDateFormatParser>(
        QStringLiteral("UOracleDateFormatParser.TOracleDateFormatParser"));
}
