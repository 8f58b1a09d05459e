/*
 * Subclasses the generic provider, logon option, dictionary and DB2 table creator once per kind.
 * RegisterSessionTestKinds then records these classes in the RTTI registry under unit-qualified
 * names. Each name is checked before it is registered, so the call can run more than once in a
 * process and the first registration for a name stays in place. These classes are reached only by
 * those registered names, so the registration has to happen before any code asks for them.
 */
#pragma once

#include "app/RttiUtil.h"
#include "db/DBHelper.h"
#include "db/UniDBDictionary.h"
#include "db/UniProvider.h"
#include "db/db2/DB2DBLogonOption.h"
#include "engine/UniDBWriter.h"
#include "schema/db2/DB2TableCreator.h"

// Database kinds "Sqlite" and "Postgres" made of classes that follow the
// naming pattern, so that the session layer's real code (factories,
// dictionaries, structures, readers, writers, table creation) runs against
// the databases that run here. Their logon settings are DB2's; the DDL is
// DB2's, which both engines accept for the types the tests use.
namespace sessiontest {

// One helper serves both kinds. It double-quotes identifiers and adds a trailing limit clause,
// which both SQLite and PostgreSQL accept.
class TTestDBHelper : public TDBHelper
{
public:
    QString QuoteName(const QString &name) const override { return DoubleQuoteName(name); }
    bool HasStringToDateFunction() const override { return false; }
    QString LimitRows(const QString &sql, int count) const override
    {
        // For example, LimitRows("select * from t", 10) gives "select * from t limit 10". The
        // clause is appended as it is, so sql should be a bare select with no trailing semicolon
        // or limit of its own.
        return sql + QStringLiteral(" limit %1").arg(count);
    }
};

// Both provider classes differ only in the name they report, and each inherits its constructors
// from TUniProvider.
class TSqliteUniProvider : public TUniProvider
{
public:
    using TUniProvider::TUniProvider;
    QString GetProviderName() const override { return QStringLiteral("SQLite"); }
};

class TPostgreSQLUniProvider : public TUniProvider
{
public:
    using TUniProvider::TUniProvider;
    QString GetProviderName() const override { return QStringLiteral("PostgreSQL"); }
};

// Keeps the DB2 logon settings and changes only the kind name, which matches the kind string
// TSessionSide is given.
class TSqliteDBLogonOption : public TDB2DBLogonOption
{
public:
    QString GetDBType() const override { return QStringLiteral("Sqlite"); }
};

class TPostgresDBLogonOption : public TDB2DBLogonOption
{
public:
    QString GetDBType() const override { return QStringLiteral("Postgres"); }
};

class TSqliteDBDictionary : public TUniDBDictionary
{
public:
    // SQLite offers the single schema main, and TSessionSide uses the same name as the schema of a
    // SQLite side.
    QStringList GetSchemas() override { return {QStringLiteral("main")}; }
    QString GetDefaultSchema() override { return QStringLiteral("main"); }
};

class TPostgresDBDictionary : public TUniDBDictionary
{
public:
    // Every namespace in the catalog, including system ones such as pg_catalog and
    // information_schema.
    QStringList GetSchemas() override { return CatalogColumn(QStringLiteral("select nspname from pg_namespace")); }
    QString GetDefaultSchema() override
    {
        // current_schema() follows the search path, so on a TSessionSide it returns the side's own
        // schema. An empty result set gives an empty string.
        const QStringList schemas = CatalogColumn(QStringLiteral("select current_schema()"));
        return schemas.isEmpty() ? QString() : schemas.first();
    }
};

// Both creators are empty, so both kinds build their tables with the DB2 creator's DDL under their
// own registered names.
class TSqliteTableCreator : public TDB2TableCreator
{
};

class TPostgresTableCreator : public TDB2TableCreator
{
};

// Registers T under name only when nothing holds that name yet, so the first registration for a
// name wins.
template <class T>
void RegisterTypeOnce(const char *name)
{
    if (!TRttiUtil::IsRegistered(QString::fromLatin1(name)))
        TRttiUtil::RegisterType<T>(QString::fromLatin1(name));
}

inline void RegisterSessionTestKinds()
{
    // The providers are registered as components rather than plain types.
    if (!TRttiUtil::IsRegistered(QStringLiteral("SQLiteUniProvider.TSQLiteUniProvider")))
        TRttiUtil::RegisterComponent<TSqliteUniProvider>(QStringLiteral("SQLiteUniProvider.TSQLiteUniProvider"));
    if (!TRttiUtil::IsRegistered(QStringLiteral("PostgreSQLUniProvider.TPostgreSQLUniProvider")))
        TRttiUtil::RegisterComponent<TPostgreSQLUniProvider>(QStringLiteral("PostgreSQLUniProvider.TPostgreSQLUniProvider"));
    // The same helper class goes under both kinds' helper names.
    RegisterTypeOnce<TTestDBHelper>("USqliteDBHelper.TSqliteDBHelper");
    RegisterTypeOnce<TTestDBHelper>("UPostgresDBHelper.TPostgresDBHelper");
    RegisterTypeOnce<TSqliteDBLogonOption>("USqliteDBLogonOption.TSqliteDBLogonOption");
    RegisterTypeOnce<TPostgresDBLogonOption>("UPostgresDBLogonOption.TPostgresDBLogonOption");
    RegisterTypeOnce<TSqliteDBDictionary>("USqliteDBDictionary.TSqliteDBDictionary");
    RegisterTypeOnce<TPostgresDBDictionary>("UPostgresDBDictionary.TPostgresDBDictionary");
    RegisterTypeOnce<TSqliteTableCreator>("USqliteTableCreator.TSqliteTableCreator");
    RegisterTypeOnce<TPostgresTableCreator>("UPostgresTableCreator.TPostgresTableCreator");
    // Only the Postgres writer name is given here, and it maps to the generic TUniDBWriter.
    RegisterTypeOnce<TUniDBWriter>("UPostgresWriter.TPostgresWriter");
}

} // namespace sessiontest
