#include "ui/sqlite/SqliteUiClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "ui/sqlite/SqliteLogonForm.h"

void RegisterSqliteUiClasses()
{
    TRttiUtil::RegisterComponent<TSqliteLogonForm>(QualifiedRoleClassName(QStringLiteral("Sqlite"), QStringLiteral("LogonForm")));
}
