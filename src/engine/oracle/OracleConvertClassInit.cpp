#include "engine/oracle/OracleConvertClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "engine/oracle/OracleValueChecker.h"
#include "engine/oracle/OracleWriter.h"
#include "formats/oracle/OracleDateFormatParser.h"

void RegisterOracleConvertClasses()
{
    TRttiUtil::RegisterType<TOracleWriter>(QStringLiteral("UOracleWriter.TOracleWriter"));
    TRttiUtil::RegisterType<TOracleDateFormatParser>(
        QStringLiteral("UOracleDateFormatParser.TOracleDateFormatParser"));
    TRttiUtil::RegisterType<TOracleValueChecker>(
        QualifiedRoleClassName(QStringLiteral("Oracle"), QStringLiteral("ValueChecker")));
}
