#include "schema/SchemaClassInit.h"

#include "app/RttiUtil.h"
#include "schema/db2/DB2TableCreator.h"
#include "schema/oracle/OracleTableCreator.h"

void RegisterSchemaClasses()
{
    TRttiUtil::RegisterType<TDB2TableCreator>(QStringLiteral("UDB2TableCreator.TDB2TableCreator"));
    TRttiUtil::RegisterType<TOracleTableCreator>(QStringLiteral("UOracleTableCreator.TOracleTableCreator"));
}
