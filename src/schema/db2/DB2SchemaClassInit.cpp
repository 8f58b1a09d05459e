/*
 * Registers DB2's table creator and type rules under kind-qualified role names, so either can be
 * created from the kind name alone.
 */
#include "schema/db2/DB2SchemaClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/db2/DB2TableCreator.h"
#include "schema/db2/DB2TypeRules.h"

void RegisterDB2SchemaClasses()
{
    const QString kind = QStringLiteral("DB2");
    TRttiUtil::RegisterType<TDB2TableCreator>(QualifiedRoleClassName(kind, QStringLiteral("TableCreator")));
    TRttiUtil::RegisterType<TDB2TypeRules>(QualifiedRoleClassName(kind, QStringLiteral("TypeRules")));
}
