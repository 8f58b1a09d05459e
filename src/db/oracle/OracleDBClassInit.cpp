#include "db/oracle/OracleDBClassInit.h"

#include "app/RttiUtil.h"
#include "db/UniProvider.h"
#include "db/oracle/OracleDialectClassInit.h"
#include "db/oracle/OracleLogonOptionClassInit.h"
#include "db/oracle/OracleUniProvider.h"

void RegisterOracleDBClasses()
{
    TRttiUtil::RegisterComponent<TOracleUniProvider>(TUniProvider::QualifiedClassName(QStringLiteral("Oracle")));
    RegisterOracleLogonOptionClasses();
    RegisterOracleDialectClasses();
}
