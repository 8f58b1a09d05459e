/*
 * Registers the MySQL type rules class under its kind-qualified role name for creation by name.
 */
#include "schema/mysql/MysqlSchemaClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/mysql/MysqlTypeRules.h"

void RegisterMysqlSchemaClasses()
{
    const QString kind = QStringLiteral("Mysql");
    TRttiUtil::RegisterType<TMysqlTypeRules>(QualifiedRoleClassName(kind, QStringLiteral("TypeRules")));
}
