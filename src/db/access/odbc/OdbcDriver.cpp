/*
 * Creates the ODBC driver, which shares one environment handle, set to ODBC 3 behaviour, among all
 * its connections.
 */
#include "db/access/odbc/OdbcDriver.h"

#include "db/access/odbc/OdbcConnection.h"
#include "db/access/odbc/OdbcDiagnostics.h"

std::unique_ptr<TDbDriver> CreateOdbcDriver()
{
    return std::make_unique<TOdbcDriver>();
}

SQLHENV TOdbcDriver::environment()
{
    // The environment is kept only after the version is set. If setting it fails, the local handle
    // frees itself and the next connect tries again.
    if (!m_environment) {
        TOdbcHandle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        const SQLRETURN ret = TOdbcApi::get().SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION,
                                                            reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_OV_ODBC3)), 0);
        TOdbcDiagnostics::check(ret, SQL_HANDLE_ENV, environment.get(), QStringLiteral("Setting the ODBC version"));
        m_environment = std::move(environment);
    }
    return m_environment.get();
}

std::unique_ptr<TDbDriverConnection> TOdbcDriver::connect(const TDbConnectRequest &request)
{
    // A blank connection string is refused before any environment is allocated.
    if (request.connectString.trimmed().isEmpty())
        throw DbException(QStringLiteral("An ODBC connection needs a connection string"), QStringLiteral("IM002"));
    return std::make_unique<TOdbcConnection>(environment(), request);
}
