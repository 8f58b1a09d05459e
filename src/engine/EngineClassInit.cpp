#include "engine/EngineClassInit.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/db2/DB2ConvertClassInit.h"
#include "engine/oracle/OracleConvertClassInit.h"

void RegisterEngineClasses()
{
    TRttiUtil::RegisterType<TDBConvertObjectFactory>(AppServiceNames::DBConvertObjectFactory);
    RegisterDB2ConvertClasses();
    RegisterOracleConvertClasses();
}
