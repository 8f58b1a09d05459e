#pragma once

#include "app/RttiUtil.h"
#include "db/UniProvider.h"
#include "db/db2/DB2DBDictionary.h"
#include "db/db2/DB2DBHelper.h"
#include "db/db2/DB2DBLogonOption.h"

// A database kind "Postgres" made only of classes that follow the naming
// pattern, so that logons, factories and connection checks run their real
// code against the PostgreSQL test server. Its logon settings are DB2's
// (host, port, database, user), which is all a PostgreSQL connection needs.
class TPostgreSQLUniProvider : public TUniProvider
{
public:
    using TUniProvider::TUniProvider;
    QString GetProviderName() const override { return QStringLiteral("PostgreSQL"); }
};

class TPostgresDBLogonOption : public TDB2DBLogonOption
{
public:
    QString GetDBType() const override { return QStringLiteral("Postgres"); }
};

class TPostgresDBHelper : public TDB2DBHelper
{
public:
    QString GetTestQuery() const override { return QStringLiteral("select current_time"); }
};

class TPostgresDBDictionary : public TDB2DBDictionary
{
};

inline void RegisterPostgresTestKind()
{
    TRttiUtil::RegisterComponent<TPostgreSQLUniProvider>(QStringLiteral("PostgreSQLUniProvider.TPostgreSQLUniProvider"));
    TRttiUtil::RegisterType<TPostgresDBLogonOption>(QStringLiteral("UPostgresDBLogonOption.TPostgresDBLogonOption"));
    TRttiUtil::RegisterType<TPostgresDBHelper>(QStringLiteral("UPostgresDBHelper.TPostgresDBHelper"));
    TRttiUtil::RegisterType<TPostgresDBDictionary>(QStringLiteral("UPostgresDBDictionary.TPostgresDBDictionary"));
}
