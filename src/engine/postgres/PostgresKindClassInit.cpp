#include "engine/postgres/PostgresKindClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "db/UniProvider.h"
#include "db/postgres/PostgreSQLUniProvider.h"
#include "db/postgres/PostgresDBDictionary.h"
#include "db/postgres/PostgresDBHelper.h"
#include "db/postgres/PostgresDBLogonOption.h"
#include "engine/postgres/PostgresReader.h"
#include "engine/postgres/PostgresValueChecker.h"
#include "engine/postgres/PostgresWriter.h"
#include "formats/postgres/PostgresDateFormatParser.h"
#include "schema/postgres/PostgresTableCreator.h"

void RegisterPostgresKindClasses()
{
    const QString kind = QStringLiteral("Postgres");
    const auto key = [&kind](const char *role) { return QualifiedRoleClassName(kind, QString::fromLatin1(role)); };
    TRttiUtil::RegisterComponent<TPostgreSQLUniProvider>(TUniProvider::QualifiedClassName(kind));
    TRttiUtil::RegisterType<TPostgresDBLogonOption>(key("DBLogonOption"));
    TRttiUtil::RegisterType<TPostgresDBHelper>(key("DBHelper"));
    TRttiUtil::RegisterType<TPostgresDBDictionary>(key("DBDictionary"));
    TRttiUtil::RegisterType<TPostgresTableCreator>(key("TableCreator"));
    TRttiUtil::RegisterType<TPostgresReader>(key("Reader"));
    TRttiUtil::RegisterType<TPostgresWriter>(key("Writer"));
    TRttiUtil::RegisterType<TPostgresValueChecker>(key("ValueChecker"));
    TRttiUtil::RegisterType<TPostgresDateFormatParser>(key("DateFormatParser"));
}
