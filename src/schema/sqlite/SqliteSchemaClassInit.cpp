#include "schema/sqlite/SqliteSchemaClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/sqlite/SqliteTypeRules.h"

void RegisterSqliteSchemaClasses()
{
    const QString kind = QStringLiteral("Sqlite");
    TRttiUtil::RegisterType<TSqliteTypeRules>(QualifiedRoleClassName(kind, QStringLiteral("TypeRules")));
}
