/*
 * Makes the SQLite date format parser creatable by name under the Sqlite kind's "DateFormatParser"
 * key.
 */
#include "formats/sqlite/SqliteFormatClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "formats/sqlite/SqliteDateFormatParser.h"

void RegisterSqliteFormatClasses()
{
    const TKindRoleKey key(QStringLiteral("Sqlite"));
    TRttiUtil::RegisterType<TSqliteDateFormatParser>(key("DateFormatParser"));
}
