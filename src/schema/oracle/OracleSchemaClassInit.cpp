/*
 * Registers the Oracle table creator and type rules for creation by name, each under a name built
 * from the kind "Oracle" and its role.
 */
#include "schema/oracle/OracleSchemaClassInit.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/oracle/OracleTableCreator.h"
#include "schema/oracle/OracleTypeRules.h"

void RegisterOracleSchemaClasses()
{
    const QString kind = QStringLiteral("Oracle");
    TRttiUtil::RegisterType<TOracleTableCreator>(QualifiedRoleClassName(kind, QStringLiteral("TableCreator")));
    TRttiUtil::RegisterType<TOracleTypeRules>(QualifiedRoleClassName(kind, QStringLiteral("TypeRules")));
}
