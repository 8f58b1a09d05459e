/*
 * Registers the Postgres kind. Its database, format and schema classes are registered through
 * their own functions, and then the reader, writer and value checker are each registered under the
 * key of its role.
 */
#include "engine/postgres/PostgresKindClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "db/postgres/PostgresDBClassInit.h"
#include "engine/postgres/PostgresReader.h"
#include "engine/postgres/PostgresValueChecker.h"
#include "engine/postgres/PostgresWriter.h"
#include "formats/postgres/PostgresFormatClassInit.h"
#include "schema/postgres/PostgresSchemaClassInit.h"

void RegisterPostgresKindClasses()
{
    RegisterPostgresDBClasses();
    RegisterPostgresFormatClasses();
    RegisterPostgresSchemaClasses();
    const TKindRoleKey key(QStringLiteral("Postgres"));
    TRttiUtil::RegisterType<TPostgresReader>(key("Reader"));
    TRttiUtil::RegisterType<TPostgresWriter>(key("Writer"));
    TRttiUtil::RegisterType<TPostgresValueChecker>(key("ValueChecker"));
}
