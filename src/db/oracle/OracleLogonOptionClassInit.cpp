/*
 * Registers the Oracle logon option as a type under its unit-qualified class name.
 */
#include "db/oracle/OracleLogonOptionClassInit.h"

#include "app/RttiUtil.h"
#include "db/oracle/OracleDBLogonOption.h"

void RegisterOracleLogonOptionClasses()
{
    TRttiUtil::RegisterType<TOracleDBLogonOption>(QStringLiteral("UOracleDBLogonOption.TOracleDBLogonOption"));
}
