/*
 * Registers the PostgreSQL provider as a component under the qualified class name of the kind
 * "Postgres". It then registers the logon option, helper and dictionary as types under role keys
 * of that kind.
 */
#include "db/postgres/PostgresDBClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "db/UniProvider.h"
#include "db/postgres/PostgresDBDictionary.h"
#include "db/postgres/PostgresDBHelper.h"
#include "db/postgres/PostgresDBLogonOption.h"
#include "db/postgres/PostgreSQLUniProvider.h"

void RegisterPostgresDBClasses()
{
    // The kind text is "Postgres" while the provider reports "PostgreSQL"; every key here follows
    // the kind.
    const QString kind = QStringLiteral("Postgres");
    const TKindRoleKey key(kind);
    TRttiUtil::RegisterComponent<TPostgreSQLUniProvider>(TUniProvider::QualifiedClassName(kind));
    TRttiUtil::RegisterType<TPostgresDBLogonOption>(key("DBLogonOption"));
    TRttiUtil::RegisterType<TPostgresDBHelper>(key("DBHelper"));
    TRttiUtil::RegisterType<TPostgresDBDictionary>(key("DBDictionary"));
}
