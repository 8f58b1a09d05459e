#include "ui/oracle/OracleUiClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "ui/oracle/OracleLogonForm.h"

void RegisterOracleUiClasses()
{
    TRttiUtil::RegisterComponent<TOracleLogonForm>(QualifiedRoleClassName(QStringLiteral("Oracle"), QStringLiteral("LogonForm")));
}
