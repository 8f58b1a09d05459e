/*
 * Opens a connection to the PostgreSQL server named by the LB_PG_* environment variables;
 * HasPostgres tells whether a host is set, so callers can skip the server's work when it is not,
 * and OpenPostgres maps the provider to an ODBC driver, fills in the connection and opens it.
 */
#pragma once

// The PostgreSQL server of tests/support/with-servers.sh, through ODBC, as
// its LB_PG_* variables name it.
#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"

#include <QString>

namespace benchsupport {

inline bool HasPostgres()
{
    return !qEnvironmentVariableIsEmpty("LB_PG_HOST");
}

inline void OpenPostgres(TDbConnection &connection)
{
    // This sets the driver in the shared provider map, so it holds for every later PostgreSQL
    // connection; "PostgreSQL Unicode" is used when LB_ODBC_PG_DRIVER is unset.
    TDbProviderMap::instance().setOdbcDriverName(
        QStringLiteral("PostgreSQL"), qEnvironmentVariable("LB_ODBC_PG_DRIVER", QStringLiteral("PostgreSQL Unicode")));
    connection.setProviderName(QStringLiteral("PostgreSQL"));
    connection.setServer(qEnvironmentVariable("LB_PG_HOST"));
    // An unset or non-numeric LB_PG_PORT gives 0.
    connection.setPort(qEnvironmentVariableIntValue("LB_PG_PORT"));
    connection.setDatabase(qEnvironmentVariable("LB_PG_DATABASE"));
    connection.setUsername(qEnvironmentVariable("LB_PG_USER"));
    connection.setPassword(qEnvironmentVariable("LB_PG_PASSWORD"));
    connection.open();
}

} // namespace benchsupport
