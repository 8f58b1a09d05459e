#include "db/db2/DB2DBClassInit.h"

#include "app/RttiUtil.h"
#include "db/UniProvider.h"
#include "db/db2/DB2DialectClassInit.h"
#include "db/db2/DB2LogonOptionClassInit.h"
#include "db/db2/DB2UniProvider.h"

void RegisterDB2DBClasses()
{
    TRttiUtil::RegisterComponent<TDB2UniProvider>(TUniProvider::QualifiedClassName(QStringLiteral("DB2")));
    RegisterDB2LogonOptionClasses();
    RegisterDB2DialectClasses();
}
