#include "engine/postgres/PostgresKindClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "db/postgres/PostgresDBClassInit.h"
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
    // TPostgresReader is not the kind's reader yet (the convert factory takes
    // a kind's "Reader" whenever one is registered): its own connection does
    // not carry the logon's search path over, so unqualified names would read
    // other tables. Sources read through the generic reader meanwhile.
    TRttiUtil::RegisterType<TPostgresWriter>(key("Writer"));
    TRttiUtil::RegisterType<TPostgresValueChecker>(key("ValueChecker"));
}
