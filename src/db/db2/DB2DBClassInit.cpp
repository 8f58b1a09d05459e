/*
 * Registers the DB2 provider component under its qualified class name, and the logon option,
 * helper and dictionary types under keys that TKindRoleKey builds from the kind "DB2" and each
 * role name.
 */
#include "db/db2/DB2DBClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "db/UniProvider.h"
#include "db/db2/DB2DBDictionary.h"
#include "db/db2/DB2DBHelper.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/db2/DB2UniProvider.h"

void RegisterDB2DBClasses()
{
    const QString kind = QStringLiteral("DB2");
    const TKindRoleKey key(kind);
    TRttiUtil::RegisterComponent<TDB2UniProvider>(TUniProvider::QualifiedClassName(kind));
    TRttiUtil::RegisterType<TDB2DBLogonOption>(key("DBLogonOption"));
    TRttiUtil::RegisterType<TDB2DBHelper>(key("DBHelper"));
    TRttiUtil::RegisterType<TDB2DBDictionary>(key("DBDictionary"));
}
