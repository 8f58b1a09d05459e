/*
 * Registers the Oracle writer and value checker with the type registry under keys built from the
 * Oracle kind and each role.
 */
#include "engine/oracle/OracleConvertClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "engine/oracle/OracleValueChecker.h"
#include "engine/oracle/OracleWriter.h"

void RegisterOracleConvertClasses()
{
    const TKindRoleKey key(QStringLiteral("Oracle"));
    TRttiUtil::RegisterType<TOracleWriter>(key("Writer"));
    TRttiUtil::RegisterType<TOracleValueChecker>(key("ValueChecker"));
}
