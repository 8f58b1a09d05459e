/*
 * Registers the Oracle dialect helper and data dictionary under unit-qualified class names, apart
 * from their role-key registrations.
 */
#include "db/oracle/OracleDialectClassInit.h"

#include "app/RttiUtil.h"
#include "db/oracle/OracleDBDictionary.h"
#include "db/oracle/OracleDBHelper.h"

void RegisterOracleDialectClasses()
{
    TRttiUtil::RegisterType<TOracleDBHelper>(QStringLiteral("UOracleDBHelper.TOracleDBHelper"));
    TRttiUtil::RegisterType<TOracleDBDictionary>(QStringLiteral("UOracleDBDictionary.TOracleDBDictionary"));
}
