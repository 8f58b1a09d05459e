#pragma once

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "db/UniProvider.h"
#include "db/postgres/PostgreSQLUniProvider.h"
#include "db/postgres/PostgresDBDictionary.h"
#include "db/postgres/PostgresDBHelper.h"
#include "db/postgres/PostgresDBLogonOption.h"

// The database-layer classes of the kind "Postgres", so that logons,
// factories and connection checks run their real code against the
// PostgreSQL test server (this binary links no engine, whose class-init
// registers the whole kind).
inline void RegisterPostgresTestKind()
{
    const QString kind = QStringLiteral("Postgres");
    TRttiUtil::RegisterComponent<TPostgreSQLUniProvider>(TUniProvider::QualifiedClassName(kind));
    TRttiUtil::RegisterType<TPostgresDBLogonOption>(QualifiedRoleClassName(kind, QStringLiteral("DBLogonOption")));
    TRttiUtil::RegisterType<TPostgresDBHelper>(QualifiedRoleClassName(kind, QStringLiteral("DBHelper")));
    TRttiUtil::RegisterType<TPostgresDBDictionary>(QualifiedRoleClassName(kind, QStringLiteral("DBDictionary")));
}
