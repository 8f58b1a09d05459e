/*
 * Registers the Access type rules class under its kind-qualified role name so it can be created by
 * name.
 */
#include "schema/access/AccessSchemaClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/access/AccessTypeRules.h"

void RegisterAccessSchemaClasses()
{
    const QString kind = QStringLiteral("Access");
    TRttiUtil::RegisterType<TAccessTypeRules>(QualifiedRoleClassName(kind, QStringLiteral("TypeRules")));
}
