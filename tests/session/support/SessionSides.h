#pragma once

#include "app/DBConvertGlobalStore.h"
#include "app/DBGlobalStore.h"
#include "db/DBClassInit.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "db/access/DbProviderMap.h"
#include "db_access/TestServers.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/EngineClassInit.h"
#include "formats/FormatClassInit.h"
#include "schema/SchemaClassInit.h"
#include "support/PostgresTestServer.h"

#include <QUuid>
#include <memory>

// One database side as the program sets it up: its object factory with
// logon, dictionary and connection, and its convert factory, published in
// the global store as the source or the target. SQLite sides use a file;
// PostgreSQL sides a schema of their own on the test server, which becomes
// the connection's default schema and is dropped at the end.
namespace sessiontest {

inline void RegisterAllClasses()
{
    RegisterDBClasses();
    RegisterSchemaClasses();
    RegisterFormatClasses();
    RegisterEngineClasses();
}

inline QStringList PostgresVariables()
{
    return PostgresTestServer::Variables();
}

class TSessionSide
{
public:
    enum TRole { Source, Target };

    // kind "Sqlite" (database: the file) or "Postgres".
    TSessionSide(TRole role, const QString &kind, const QString &sqliteFile = QString()) : m_role(role), m_kind(kind)
    {
        Factory.InitForKind(kind);
        TUniConnection *connection = Factory.GetConnection();
        if (kind == QLatin1String("Postgres")) {
            PostgresTestServer::Configure(*connection);
            connection->open();
            Schema = QStringLiteral("lb_session_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
            Execute(QStringLiteral("create schema %1; set search_path to %1").arg(Schema));
        } else {
            connection->setDatabase(sqliteFile);
            connection->open();
            Schema = QStringLiteral("main");
        }
        ConvertFactory.SetConnection(connection);
        Publish(&Factory, &ConvertFactory);
    }

    ~TSessionSide()
    {
        Publish(nullptr, nullptr);
        if (m_kind == QLatin1String("Postgres") && Factory.GetConnection()->connected()) {
            try {
                Execute(QStringLiteral("drop schema if exists %1 cascade").arg(Schema));
            } catch (const std::exception &) {
            }
        }
    }

    TDbConnection &Connection() const { return *Factory.GetConnection(); }
    void Execute(const QString &sql) const;
    // Every row as "v1|v2|..."; NULL reads "<null>".
    QStringList Rows(const QString &sql) const;

    TDBObjectFactory Factory;
    TDBConvertObjectFactory ConvertFactory;
    QString Schema;

private:
    void Publish(TDBObjectFactory *factory, TDBConvertObjectFactory *convertFactory)
    {
        if (m_role == Source) {
            DBGlobalStore::SetSourceDBObjectFactory(factory);
            DBConvertGlobalStore::SetSourceConvertObjectFactory(convertFactory);
        } else {
            DBGlobalStore::SetDestDBObjectFactory(factory);
            DBConvertGlobalStore::SetDestConvertObjectFactory(convertFactory);
        }
    }

    TRole m_role;
    QString m_kind;
};

} // namespace sessiontest
