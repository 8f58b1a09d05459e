#pragma once

#include "db/DBClassInit.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "db/access/DbProviderMap.h"
#include "db_access/TestServers.h"
#include "engine/postgres/PostgresKindClassInit.h"
#include "engine/sqlite/SqliteKindClassInit.h"
#include "engine/support/TestDatabase.h"
#include "schema/SchemaClassInit.h"

#include <QTemporaryDir>
#include <QUuid>

// One logged-on database side for the window tests, made the way the
// program makes it: the kind's object factory with its connection and
// dictionary. "Sqlite" uses a database file in a temporary folder;
// "Postgres" a schema of its own on the test server, which becomes the
// connection's current schema and is dropped at the end.
namespace uitest {

inline QStringList PostgresVariables()
{
    return {"ODBCSYSINI", "LB_ODBC_PG_DRIVER", "LB_PG_HOST", "LB_PG_PORT", "LB_PG_DATABASE", "LB_PG_USER", "LB_PG_PASSWORD"};
}

inline void RegisterKinds()
{
    RegisterDBClasses();
    RegisterSchemaClasses();
    RegisterSqliteKindClasses();
    RegisterPostgresKindClasses();
}

class TUiTestSide
{
    // First, so that the database file outlives the connection.
    QTemporaryDir m_folder;

public:
    explicit TUiTestSide(const QString &kind) : Kind(kind)
    {
        RegisterKinds();
        Factory.InitForKind(kind);
        TUniConnection *connection = Factory.GetConnection();
        if (IsPostgres()) {
            TDbProviderMap::instance().setOdbcDriverName(QStringLiteral("PostgreSQL"),
                                                         TTestServers::value("LB_ODBC_PG_DRIVER"));
            connection->setServer(TTestServers::value("LB_PG_HOST"));
            connection->setPort(TTestServers::value("LB_PG_PORT").toInt());
            connection->setDatabase(TTestServers::value("LB_PG_DATABASE"));
            connection->setUsername(TTestServers::value("LB_PG_USER"));
            connection->setPassword(TTestServers::value("LB_PG_PASSWORD"));
            connection->open();
            Schema = QStringLiteral("lb_ui_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
            Execute(QStringLiteral("create schema %1; set search_path to %1").arg(Schema));
        } else {
            connection->setDatabase(m_folder.filePath(QStringLiteral("ui.sqlite")));
            connection->open();
            Schema = QStringLiteral("main");
        }
    }

    ~TUiTestSide()
    {
        TUniConnection *connection = Factory.GetConnection();
        if (IsPostgres() && connection->connected()) {
            try {
                Execute(QStringLiteral("drop schema if exists %1 cascade").arg(Schema));
            } catch (const std::exception &) {
            }
        }
    }

    bool IsPostgres() const { return Kind == QLatin1String("Postgres"); }
    TDbConnection &Connection() const { return *Factory.GetConnection(); }
    void Execute(const QString &sql) const { enginetest::Exec(Connection(), sql); }
    QStringList Rows(const QString &sql) const { return enginetest::Rows(Connection(), sql); }

    QString Kind;
    TDBObjectFactory Factory;
    QString Schema;
};

// Kinds a test runs against: SQLite always, PostgreSQL under with-servers.sh.
#define LB_REQUIRE_KIND(kind)                                                                                \
    do {                                                                                                     \
        if (QString(kind) == QLatin1String("Postgres"))                                                      \
            LB_REQUIRE_SERVER_ENV(uitest::PostgresVariables());                                              \
    } while (false)

} // namespace uitest
