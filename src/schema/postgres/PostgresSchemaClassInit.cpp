/*
 * Registers the Postgres table creator and type rules for creation by name, under keys made from
 * the kind "Postgres" and each role.
 */
#include "schema/postgres/PostgresSchemaClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "schema/postgres/PostgresTableCreator.h"
#include "schema/postgres/PostgresTypeRules.h"

void RegisterPostgresSchemaClasses()
{
    const TKindRoleKey key(QStringLiteral("Postgres"));
    TRttiUtil::RegisterType<TPostgresTableCreator>(key("TableCreator"));
    TRttiUtil::RegisterType<TPostgresTypeRules>(key("TypeRules"));
}
