/*
 * Registers the DB2 reader and value checker with the type registry under keys built from the DB2
 * kind and each role.
 */
#include "engine/db2/DB2ConvertClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "engine/db2/DB2Reader.h"
#include "engine/db2/DB2ValueChecker.h"

void RegisterDB2ConvertClasses()
{
    const TKindRoleKey key(QStringLiteral("DB2"));
    TRttiUtil::RegisterType<TDB2Reader>(key("Reader"));
    TRttiUtil::RegisterType<TDB2ValueChecker>(key("ValueChecker"));
}
