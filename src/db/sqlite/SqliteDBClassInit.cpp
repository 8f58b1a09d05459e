/*
 * Registers the SQLite classes under the kind "Sqlite", the same text
 * TSqliteDBLogonOption::GetDBType returns. The provider is registered as a component under its
 * qualified class name, and the logon option, helper and dictionary under the kind's role keys.
 */
#include "db/sqlite/SqliteDBClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "db/UniProvider.h"
#include "db/sqlite/SqliteDBDictionary.h"
#include "db/sqlite/SqliteDBHelper.h"
#include "db/sqlite/SqliteDBLogonOption.h"
#include "db/sqlite/SQLiteUniProvider.h"

void RegisterSqliteDBClasses()
{
    const QString kind = QStringLiteral("Sqlite");
    const TKindRoleKey key(kind);
    TRttiUtil::RegisterComponent<TSQLiteUniProvider>(TUniProvider::QualifiedClassName(kind));
    TRttiUtil::RegisterType<TSqliteDBLogonOption>(key("DBLogonOption"));
    TRttiUtil::RegisterType<TSqliteDBHelper>(key("DBHelper"));
    TRttiUtil::RegisterType<TSqliteDBDictionary>(key("DBDictionary"));
}
