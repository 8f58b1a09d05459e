#include "ui/oracle/OracleUiClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "ui/oracle/OracleLogonForm.h"

void RegisterOracleUiClasses()
{
    // The kind's logon help page, compiled into this library.
    Q_INIT_RESOURCE(OracleHelp);
    TRttiUtil::RegisterComponent<TOracleLogonForm>(QualifiedRoleClassName(QStringLiteral("Oracle"), QStringLiteral("LogonForm")));
}
