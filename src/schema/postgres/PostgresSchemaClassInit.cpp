#include "schema/postgres/PostgresSchemaClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/postgres/PostgresTypeRules.h"

void RegisterPostgresSchemaClasses()
{
    const QString kind = QStringLiteral("Postgres");
    TRttiUtil::RegisterType<TPostgresTypeRules>(QualifiedRoleClassName(kind, QStringLiteral("TypeRules")));
}
