/*
 * Registers the DB2 logon option type under its unit-qualified name.
 */
#include "db/db2/DB2LogonOptionClassInit.h"

#include "app/RttiUtil.h"
#include "db/db2/DB2DBLogonOption.h"

void RegisterDB2LogonOptionClasses()
{
    TRttiUtil::RegisterType<TDB2DBLogonOption>(QStringLiteral("UDB2DBLogonOption.TDB2DBLogonOption"));
}
