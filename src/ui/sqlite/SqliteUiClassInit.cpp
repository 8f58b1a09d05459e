#include "ui/sqlite/SqliteUiClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "ui/sqlite/SqliteLogonForm.h"

void RegisterSqliteUiClasses()
{
    // The kind's logon help page, compiled into this library.
    Q_INIT_RESOURCE(SqliteHelp);
    TRttiUtil::RegisterComponent<TSqliteLogonForm>(QualifiedRoleClassName(QStringLiteral("Sqlite"), QStringLiteral("LogonForm")));
}
