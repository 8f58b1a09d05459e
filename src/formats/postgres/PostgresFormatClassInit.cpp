/*
 * Makes the PostgreSQL date format parser creatable by name under the Postgres kind's
 * "DateFormatParser" key.
 */
#include "formats/postgres/PostgresFormatClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "formats/postgres/PostgresDateFormatParser.h"

void RegisterPostgresFormatClasses()
{
    const TKindRoleKey key(QStringLiteral("Postgres"));
    TRttiUtil::RegisterType<TPostgresDateFormatParser>(key("DateFormatParser"));
}
