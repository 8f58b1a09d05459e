#include "engine/sqlite/SqliteKindClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "db/UniProvider.h"
#include "db/sqlite/SQLiteUniProvider.h"
#include "db/sqlite/SqliteDBDictionary.h"
#include "db/sqlite/SqliteDBHelper.h"
#include "db/sqlite/SqliteDBLogonOption.h"
#include "engine/sqlite/SqliteValueChecker.h"
#include "formats/sqlite/SqliteDateFormatParser.h"
#include "schema/sqlite/SqliteTableCreator.h"

void RegisterSqliteKindClasses()
{
    const QString kind = QStringLiteral("Sqlite");
    const auto key = [&kind](const char *role) { return QualifiedRoleClassName(kind, QString::fromLatin1(role)); };
    TRttiUtil::RegisterComponent<TSQLiteUniProvider>(TUniProvider::QualifiedClassName(kind));
    TRttiUtil::RegisterType<TSqliteDBLogonOption>(key("DBLogonOption"));
    TRttiUtil::RegisterType<TSqliteDBHelper>(key("DBHelper"));
    TRttiUtil::RegisterType<TSqliteDBDictionary>(key("DBDictionary"));
    TRttiUtil::RegisterType<TSqliteTableCreator>(key("TableCreator"));
    TRttiUtil::RegisterType<TSqliteDateFormatParser>(key("DateFormatParser"));
    TRttiUtil::RegisterType<TSqliteValueChecker>(key("ValueChecker"));
}
