/*
 * Registers the DBF type rules class under its kind-qualified role name for creation by name.
 */
#include "schema/dbf/DBFSchemaClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/dbf/DBFTypeRules.h"

void RegisterDBFSchemaClasses()
{
    const QString kind = QStringLiteral("DBF");
    TRttiUtil::RegisterType<TDBFTypeRules>(QualifiedRoleClassName(kind, QStringLiteral("TypeRules")));
}
