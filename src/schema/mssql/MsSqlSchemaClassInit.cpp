/*
 * Registers the SQL Server type rules class under its kind-qualified role name for creation by
 * name.
 */
#include "schema/mssql/MsSqlSchemaClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/mssql/MsSqlTypeRules.h"

void RegisterMsSqlSchemaClasses()
{
    const QString kind = QStringLiteral("MsSql");
    TRttiUtil::RegisterType<TMsSqlTypeRules>(QualifiedRoleClassName(kind, QStringLiteral("TypeRules")));
}
