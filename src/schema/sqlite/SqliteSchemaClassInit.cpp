/*
 * Registers the SQLite table creator and type rules for creation by name, under keys made from the
 * kind "Sqlite" and each role.
 */
#include "schema/sqlite/SqliteSchemaClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "schema/sqlite/SqliteTableCreator.h"
#include "schema/sqlite/SqliteTypeRules.h"

void RegisterSqliteSchemaClasses()
{
    const TKindRoleKey key(QStringLiteral("Sqlite"));
    TRttiUtil::RegisterType<TSqliteTableCreator>(key("TableCreator"));
    TRttiUtil::RegisterType<TSqliteTypeRules>(key("TypeRules"));
}
