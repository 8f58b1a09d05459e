#pragma once

#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"
#include "db_access/TestServers.h"
#include "TestDatabase.h"
#include "support/PostgresTestServer.h"

#include <QTemporaryDir>
#include <QUuid>

// The database a conversion test writes into: a SQLite file, or a schema
// of its own on the PostgreSQL test server, dropped afterwards.
namespace enginetest {

class TTargetDatabase
{
public:
    explicit TTargetDatabase(const QString &kind) : m_kind(kind) {}
    ~TTargetDatabase()
    {
        if (IsPostgres() && Connection.connected())
            Exec(Connection, QStringLiteral("drop schema if exists %1 cascade").arg(Schema));
    }

    static QStringList PostgresVariables()
    {
        return PostgresTestServer::Variables();
    }

    bool IsPostgres() const { return m_kind == QLatin1String("Postgres"); }
    const QString &Kind() const { return m_kind; }

    void Open(const QString &folder)
    {
        if (!IsPostgres()) {
            OpenSqlite(Connection, folder + QStringLiteral("/target.db"));
            return;
        }
        PostgresTestServer::Configure(Connection);
        Connection.open();
        Schema = QStringLiteral("lb_engine_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        Exec(Connection, QStringLiteral("create schema %1").arg(Schema));
    }

    // Another connection to the same database.
    void OpenObserver(TDbConnection &observer, const QString &folder) const
    {
        if (!IsPostgres()) {
            OpenSqlite(observer, folder + QStringLiteral("/target.db"));
            return;
        }
        PostgresTestServer::Configure(observer);
        observer.open();
    }

    // The table name as statements of this test write it.
    QString Table(const QString &name) const { return Schema.isEmpty() ? name : Schema + QLatin1Char('.') + name; }

    TDbConnection Connection;
    QString Schema;

private:
    QString m_kind;
};

} // namespace enginetest
