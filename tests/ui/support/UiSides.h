#pragma once

#include "app/DBGlobalStore.h"
#include "db/DBClassInit.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbQuery.h"
#include "engine/EngineClassInit.h"
#include "formats/FormatClassInit.h"
#include "schema/SchemaClassInit.h"
#include "ui/UiClassInit.h"
#include "ui/support/UiTestSupport.h"

#include <QDir>
#include <QUuid>

// The two database sides of the window tests, published as the program
// publishes them: the factories are made for their kinds but not
// connected; the tests log on through the dialogs.
namespace uitest {

inline void RegisterAllClasses()
{
    RegisterDBClasses();
    RegisterSchemaClasses();
    RegisterFormatClasses();
    RegisterEngineClasses();
    RegisterUiClasses();
}

class TUiSides
{
public:
    TUiSides(const QString &sourceKind, const QString &targetKind)
    {
        PrivateHome();
        RegisterAllClasses();
        TDbProviderMap::instance().setOdbcDriverName(QStringLiteral("PostgreSQL"),
                                                     TTestServers::value("LB_ODBC_PG_DRIVER"));
        Source.InitForKind(sourceKind);
        Target.InitForKind(targetKind);
        DBGlobalStore::SetSourceDBObjectFactory(&Source);
        DBGlobalStore::SetDestDBObjectFactory(&Target);
    }

    ~TUiSides()
    {
        DBGlobalStore::SetSourceDBObjectFactory(nullptr);
        DBGlobalStore::SetDestDBObjectFactory(nullptr);
    }

    TDBObjectFactory Source;
    TDBObjectFactory Target;
};

// A throwaway SQLite database file with the statements run on it.
inline QString NewSqliteDatabase(const QString &folder, const QStringList &statements)
{
    const QString fileName = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".db"));
    auto connection = TDBObjectFactory::CreateConnection(QStringLiteral("Sqlite"));
    connection->setDatabase(fileName);
    connection->open();
    for (const QString &sql : statements) {
        TDbQuery query(connection.get());
        query.setSql(sql);
        query.execute();
    }
    connection->close();
    return fileName;
}

// A connection of its own to the test server, for setting up and checking.
inline std::unique_ptr<TUniConnection> PostgresConnection(const QString &user = TTestServers::value("LB_PG_USER"),
                                                          const QString &password = TTestServers::value("LB_PG_PASSWORD"))
{
    auto connection = TDBObjectFactory::CreateConnection(QStringLiteral("Postgres"));
    connection->setServer(TTestServers::value("LB_PG_HOST"));
    connection->setPort(TTestServers::value("LB_PG_PORT").toInt());
    connection->setDatabase(TTestServers::value("LB_PG_DATABASE"));
    connection->setUsername(user);
    connection->setPassword(password);
    connection->open();
    return connection;
}

inline void Execute(TDbConnection &connection, const QString &sql)
{
    TDbQuery query(&connection);
    query.setSql(sql);
    query.execute();
}

} // namespace uitest
