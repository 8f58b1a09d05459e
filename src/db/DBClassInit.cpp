#include "db/DBClassInit.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "db/DBObjectFactory.h"
#include "db/db2/DB2DBClassInit.h"
#include "db/oracle/OracleDBClassInit.h"
#include "db/postgres/PostgresDBClassInit.h"
#include "db/sqlite/SqliteDBClassInit.h"

void RegisterDBClasses()
{
    TRttiUtil::RegisterType<TDBObjectFactory>(AppServiceNames::DBObjectFactory);
    RegisterDB2DBClasses();
    RegisterOracleDBClasses();
    RegisterSqliteDBClasses();
    RegisterPostgresDBClasses();
}
