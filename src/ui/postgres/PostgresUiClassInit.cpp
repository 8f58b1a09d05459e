#include "ui/postgres/PostgresUiClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "ui/postgres/PostgresLogonForm.h"

void RegisterPostgresUiClasses()
{
    TRttiUtil::RegisterComponent<TPostgresLogonForm>(QualifiedRoleClassName(QStringLiteral("Postgres"), QStringLiteral("LogonForm")));
}
