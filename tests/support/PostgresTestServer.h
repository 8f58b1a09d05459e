#pragma once

#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"
#include "db_access/TestServers.h"

#include <QStringList>

// The throwaway PostgreSQL cluster that tests/support/with-servers.sh starts,
// reached through psqlODBC.
namespace PostgresTestServer {

// What the script exports; LB_REQUIRE_SERVER_ENV skips a test without them.
inline QStringList Variables()
{
    return {"ODBCSYSINI", "LB_ODBC_PG_DRIVER", "LB_PG_HOST", "LB_PG_PORT", "LB_PG_DATABASE", "LB_PG_USER", "LB_PG_PASSWORD"};
}

// Points the connection at the server (provider, host, port, database, user,
// password) without opening it.
inline void Configure(TDbConnection &connection)
{
    TDbProviderMap::instance().setOdbcDriverName(QStringLiteral("PostgreSQL"), TTestServers::value("LB_ODBC_PG_DRIVER"));
    connection.setProviderName(QStringLiteral("PostgreSQL"));
    connection.setServer(TTestServers::value("LB_PG_HOST"));
    connection.setPort(TTestServers::value("LB_PG_PORT").toInt());
    connection.setDatabase(TTestServers::value("LB_PG_DATABASE"));
    connection.setUsername(TTestServers::value("LB_PG_USER"));
    connection.setPassword(TTestServers::value("LB_PG_PASSWORD"));
}

// The same logon as command-line parameters with the generic names.
inline QStringList LogonParams()
{
    return {"server=" + TTestServers::value("LB_PG_HOST"), "port=" + TTestServers::value("LB_PG_PORT"),
            "database=" + TTestServers::value("LB_PG_DATABASE"), "username=" + TTestServers::value("LB_PG_USER"),
            "password=" + TTestServers::value("LB_PG_PASSWORD")};
}

} // namespace PostgresTestServer
