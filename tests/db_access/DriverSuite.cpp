/*
 * Defines the drivers the shared DriverSuite tests run against and the steps around each test.
 * DriverCases builds the list once: a native file case, an ODBC case copied from it that changes
 * the name, environment, configure function and timestamp digits, and a server case set up through
 * the test server helper. SetUp checks the case's environment, opens a fresh connection into the
 * fixture's temporary folder, runs the optional fast setup and drops leftover tables; TearDown
 * rolls back an open transaction, drops the tables again and frees the connection. The helpers run
 * SQL and read the first column back as text.
 */
#include "DriverSuite.h"

#include "TestServers.h"
#include "db/access/DbProviderMap.h"
#include "support/PostgresTestServer.h"

namespace {

// Every table and the view the suite may create; dropTables works only from this list, so a table
// left out would stay between tests on the server case.
const QStringList kSuiteTables = {"lb_types", "lb_rows", "lb_array", "lb_tx", "lb_script", "lb_meta_orders",
                                  "lb_meta_x", "lb_metaxorders", "lb_meta_view", "lb_short", "lb_blob"};

// The folder is ignored because the server holds the database.
void configurePostgres(TDbConnection &connection, const QString &)
{
    PostgresTestServer::Configure(connection);
}

void configureSqliteOdbc(TDbConnection &connection, const QString &folder)
{
    connection.setProviderName(QStringLiteral("ODBC"));
    // The ODBC driver name comes from the environment, and the database file sits in the test's
    // temporary folder.
    connection.setConnectString(QStringLiteral("DRIVER={%1};Database=%2")
                                    .arg(TTestServers::value("LB_ODBC_SQLITE_DRIVER"), folder + QStringLiteral("/odbc.db")));
}

void configureSqlite(TDbConnection &connection, const QString &folder)
{
    connection.setProviderName(QStringLiteral("SQLite"));
    connection.setDatabase(folder + QStringLiteral("/native.db"));
}

} // namespace

const std::vector<TDriverCase> &DriverCases()
{
    // The lambda runs once, when the static is first initialised, so every call returns the same
    // list.
    static const std::vector<TDriverCase> cases = [] {
        std::vector<TDriverCase> result;
        TDriverCase sqlite;
        sqlite.name = "sqlite";
        sqlite.configure = configureSqlite;
        sqlite.boolType = QStringLiteral("boolean");
        sqlite.clobType = QStringLiteral("text");
        sqlite.blobType = QStringLiteral("blob");
        sqlite.timestampDigits = 6;
        sqlite.enforcesLength = false;
        // Autocommitted rows without an fsync each.
        sqlite.fastSetup = QStringLiteral("pragma synchronous = off");
        result.push_back(sqlite);

        // Copying keeps the column types, the length rule and the fast setup; only the fields
        // below change.
        TDriverCase sqliteOdbc = sqlite;
        sqliteOdbc.name = "sqlite_odbc";
        sqliteOdbc.requiredEnv = QStringList{"ODBCSYSINI", "LB_ODBC_SQLITE_DRIVER"};
        sqliteOdbc.configure = configureSqliteOdbc;
        sqliteOdbc.timestampDigits = 3;
        result.push_back(sqliteOdbc);

        TDriverCase postgres;
        postgres.name = "postgresql_odbc";
        postgres.requiredEnv = QStringList{"ODBCSYSINI", "LB_ODBC_PG_DRIVER", "LB_PG_HOST", "LB_PG_PORT",
                                           "LB_PG_DATABASE", "LB_PG_USER", "LB_PG_PASSWORD"};
        postgres.configure = configurePostgres;
        postgres.boolType = QStringLiteral("boolean");
        postgres.clobType = QStringLiteral("text");
        postgres.blobType = QStringLiteral("bytea");
        postgres.timestampDigits = 6;
        postgres.enforcesLength = true;
        result.push_back(postgres);
        return result;
    }();
    return cases;
}

std::string DriverCaseName(const ::testing::TestParamInfo<TDriverCase> &info)
{
    return info.param.name;
}

void DriverSuite::SetUp()
{
    // Done before configure runs, since the configure functions read these variables.
    LB_REQUIRE_SERVER_ENV(driver().requiredEnv);
    ASSERT_TRUE(m_folder.isValid());
    m_connection = std::make_unique<TDbConnection>();
    driver().configure(*m_connection, m_folder.path());
    m_connection->open();
    ASSERT_TRUE(m_connection->connected());
    if (!driver().fastSetup.isEmpty())
        exec(driver().fastSetup);
    // Removes tables left behind by an earlier run that stopped before its TearDown.
    dropTables();
}

void DriverSuite::TearDown()
{
    if (m_connection && m_connection->connected()) {
        // Rolls back what a test left open so the drops run outside that transaction.
        if (m_connection->inTransaction())
            m_connection->rollback();
        dropTables();
    }
    // Releases the connection here, before the temporary folder is removed.
    m_connection.reset();
}

// Uses the same folder and settings, so it reaches the same database; unlike SetUp it does not
// assert that the open succeeded.
std::unique_ptr<TDbConnection> DriverSuite::openAnother()
{
    auto connection = std::make_unique<TDbConnection>();
    driver().configure(*connection, m_folder.path());
    connection->open();
    return connection;
}

void DriverSuite::dropTables()
{
    TDbQuery query(m_connection.get());
    // The view is dropped first because it depends on the tables, and the loop skips it.
    query.setSql(QStringLiteral("drop view if exists lb_meta_view"));
    query.execute();
    for (const QString &table : kSuiteTables) {
        if (table == QLatin1String("lb_meta_view"))
            continue;
        query.setSql(QStringLiteral("drop table if exists ") + table);
        query.execute();
    }
}

void DriverSuite::exec(const QString &sql)
{
    TDbQuery query(m_connection.get());
    query.setParamCheck(false);
    query.setSql(sql);
    query.execute();
}

QStringList DriverSuite::column(const QString &sql)
{
    TDbQuery query(m_connection.get());
    query.setSql(sql);
    query.open();
    QStringList values;
    // Reads every row, turning NULL into a marker text so it is not mistaken for an empty string.
    for (; !query.eof(); query.next())
        values << (query.isNull(0) ? QStringLiteral("<null>") : query.text(0));
    return values;
}

QString DriverSuite::scalar(const QString &sql)
{
    const QStringList values = column(sql);
    // A separate marker tells an empty result apart from a row whose value is NULL.
    return values.isEmpty() ? QStringLiteral("<no row>") : values.front();
}
