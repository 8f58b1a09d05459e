#include "ui/db2/DB2UiClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "ui/db2/DB2LogonForm.h"

void RegisterDB2UiClasses()
{
    // The kind's logon help page, compiled into this library.
    Q_INIT_RESOURCE(DB2Help);
    TRttiUtil::RegisterComponent<TDB2LogonForm>(QualifiedRoleClassName(QStringLiteral("DB2"), QStringLiteral("LogonForm")));
}
