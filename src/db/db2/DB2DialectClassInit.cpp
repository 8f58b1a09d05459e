/*
 * Registers the DB2 helper and dictionary under unit-qualified type names, besides the
 * kind-and-role keys that RegisterDB2DBClasses uses.
 */
#include "db/db2/DB2DialectClassInit.h"

#include "app/RttiUtil.h"
#include "db/db2/DB2DBDictionary.h"
#include "db/db2/DB2DBHelper.h"

void RegisterDB2DialectClasses()
{
    TRttiUtil::RegisterType<TDB2DBHelper>(QStringLiteral("UDB2DBHelper.TDB2DBHelper"));
    TRttiUtil::RegisterType<TDB2DBDictionary>(QStringLiteral("UDB2DBDictionary.TDB2DBDictionary"));
}
