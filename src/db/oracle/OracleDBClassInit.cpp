/*
 * Registers the four Oracle database-layer classes. The provider is registered as a component
 * under the qualified class name of the kind "Oracle". The logon option, helper and dictionary are
 * registered as types under role keys built from that same kind.
 */
#include "db/oracle/OracleDBClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "db/UniProvider.h"
#include "db/oracle/OracleDBDictionary.h"
#include "db/oracle/OracleDBHelper.h"
#include "db/oracle/OracleDBLogonOption.h"
#include "db/oracle/OracleUniProvider.h"

void RegisterOracleDBClasses()
{
    const QString kind = QStringLiteral("Oracle");
    const TKindRoleKey key(kind);
    TRttiUtil::RegisterComponent<TOracleUniProvider>(TUniProvider::QualifiedClassName(kind));
    TRttiUtil::RegisterType<TOracleDBLogonOption>(key("DBLogonOption"));
    TRttiUtil::RegisterType<TOracleDBHelper>(key("DBHelper"));
    TRttiUtil::RegisterType<TOracleDBDictionary>(key("DBDictionary"));
}
