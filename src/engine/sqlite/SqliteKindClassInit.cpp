/*
 * Registers the Sqlite kind: its database, format and schema classes through their own functions,
 * then its value checker under the kind's ValueChecker key.
 */
#include "engine/sqlite/SqliteKindClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "db/sqlite/SqliteDBClassInit.h"
#include "engine/sqlite/SqliteValueChecker.h"
#include "formats/sqlite/SqliteFormatClassInit.h"
#include "schema/sqlite/SqliteSchemaClassInit.h"

void RegisterSqliteKindClasses()
{
    RegisterSqliteDBClasses();
    RegisterSqliteFormatClasses();
    RegisterSqliteSchemaClasses();
    const TKindRoleKey key(QStringLiteral("Sqlite"));
    TRttiUtil::RegisterType<TSqliteValueChecker>(key("ValueChecker"));
}
