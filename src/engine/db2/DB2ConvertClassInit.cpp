#include "engine/db2/DB2ConvertClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "engine/db2/DB2ValueChecker.h"
#include "engine/db2/DB2Reader.h"
#include "formats/db2/DB2DateFormatParser.h"

void RegisterDB2ConvertClasses()
{
    TRttiUtil::RegisterType<TDB2Reader>(QStringLiteral("UDB2Reader.TDB2Reader"));
    TRttiUtil::RegisterType<TDB2DateFormatParser>(QStringLiteral("UDB2DateFormatParser.TDB2DateFormatParser"));
    TRttiUtil::RegisterType<TDB2ValueChecker>(QualifiedRoleClassName(QStringLiteral("DB2"), QStringLiteral("ValueChecker")));
}
