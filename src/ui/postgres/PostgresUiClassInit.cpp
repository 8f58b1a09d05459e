#include "ui/postgres/PostgresUiClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "ui/postgres/PostgresLogonForm.h"

void RegisterPostgresUiClasses()
{
    // The kind's logon help page, compiled into this library.
    Q_INIT_RESOURCE(PostgresHelp);
    TRttiUtil::RegisterComponent<TPostgresLogonForm>(QualifiedRoleClassName(QStringLiteral("Postgres"), QStringLiteral("LogonForm")));
}
