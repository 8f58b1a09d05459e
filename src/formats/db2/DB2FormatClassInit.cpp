/*
 * Makes the DB2 date format parser creatable by name under the DB2 kind's role key.
 */
#include "formats/db2/DB2FormatClassInit.h"

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"
#include "formats/db2/DB2DateFormatParser.h"

void RegisterDB2FormatClasses()
{
    const TKindRoleKey key(QStringLiteral("DB2"));
    TRttiUtil::RegisterType<TDB2DateFormatParser>(key("DateFormatParser"));
}
