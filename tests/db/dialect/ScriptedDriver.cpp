/*
 * Supplies the driver side of the scripted database and wires it into the access layer's driver
 * registry. TScriptedDriver::connect looks up the named TScriptedDatabase and wraps it in a
 * connection. That connection's statements send their text to run and serve the answer's rows as
 * string columns, and its transaction calls and metadata requests go to note and metadata.
 * InstallScriptedDriver registers this driver and a router under the real ODBC driver's name once
 * per process. A gtest global environment calls it before the first test. OpenScriptedConnection
 * builds a connection that keeps its provider name yet reaches the script through that router.
 */
#include "db/dialect/ScriptedDriver.h"

#include "db/access/DbConnection.h"
#include "db/access/DbDriverRegistry.h"
#include "db/access/DbException.h"
#include "db/access/odbc/OdbcDriver.h"
#include "db/dialect/ScriptedDatabase.h"

#include <gtest/gtest.h>

namespace {

// Keeps the text from prepare until execute; each execute replaces the previous answer and column
// list.
class TScriptedStatement : public TDbDriverStatement
{
public:
    explicit TScriptedStatement(TScriptedDatabase &database) : m_database(database) {}

    void prepare(const QString &sql) override { m_sql = sql; }
    void unprepare() override { m_sql.clear(); }

    // Parameters are ignored, so the text alone selects the answer. The cursor closes first, so if
    // run throws, no earlier rows remain fetchable. Every column is reported as a varchar string,
    // and the result is true only when the scripted answer named at least one column.
    bool execute(const std::vector<const TDbParam *> &) override
    {
        closeCursor();
        m_answer = m_database.run(m_sql);
        m_columns.clear();
        for (const QString &name : m_answer.columns) {
            TDbColumn column;
            column.name = name;
            column.type = ftString;
            column.typeName = QStringLiteral("varchar");
            m_columns.push_back(column);
        }
        return !m_columns.empty();
    }

    void executeArray(const TDbParamArray &, const std::vector<int> &, TDbArrayResult &) override
    {
        throw DbException(QStringLiteral("The scripted driver runs no parameter arrays"), QStringLiteral("HYC00"));
    }

    qint64 rowsAffected() const override { return m_answer.rowsAffected; }
    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    const TDbColumn &column(int index) const override { return m_columns.at(static_cast<std::size_t>(index)); }
    void setFetchSize(int) override {}

    // m_row starts at -1, so the first fetch moves to row 0; with two rows the fetches return
    // true, true, false.
    bool fetch() override
    {
        if (m_row + 1 >= m_answer.rows.size())
            return false;
        ++m_row;
        return true;
    }

    // NULL is an invalid QVariant, the script's convention for a null cell.
    bool isNull(int column) override { return !value(column).isValid(); }
    QString text(int column) override { return value(column).toString(); }
    qint64 int64(int column) override { return value(column).toLongLong(); }
    double float64(int column) override { return value(column).toDouble(); }
    TDbTimestamp timestamp(int column) override { return TDbTimestamp::fromDateTime(value(column).toDateTime()); }
    // Bytes are the UTF-8 encoding of the cell's text, not raw binary.
    QByteArray bytes(int column) override { return value(column).toString().toUtf8(); }

    // Resetting the answer also drops the rows and puts rowsAffected back to -1.
    void closeCursor() override
    {
        m_answer = TScriptedDatabase::TAnswer();
        m_row = -1;
    }

private:
    // A cell past the end of a short row reads as NULL.
    QVariant value(int column) const
    {
        const QVariantList &row = m_answer.rows.at(m_row);
        return column < row.size() ? row.at(column) : QVariant();
    }

    TScriptedDatabase &m_database;
    QString m_sql;
    TScriptedDatabase::TAnswer m_answer;
    std::vector<TDbColumn> m_columns;
    qsizetype m_row = -1;
};

// The connection starts open and close only clears the flag; transaction calls write a marker line
// into the log instead of sending SQL, so tests can see them in order with the statements.
class TScriptedConnection : public TDbDriverConnection
{
public:
    explicit TScriptedConnection(TScriptedDatabase &database) : m_database(database) {}

    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString serverVersion() override { return m_database.serverVersion; }
    TDbArrayProfile arrayProfile() const override { return TDbArrayProfile(); }
    void beginTransaction() override { m_database.note(QStringLiteral("-- begin transaction")); }
    void commit() override { m_database.note(QStringLiteral("-- commit")); }
    void rollback() override { m_database.note(QStringLiteral("-- rollback")); }

    std::unique_ptr<TDbDriverStatement> createStatement() override
    {
        return std::make_unique<TScriptedStatement>(m_database);
    }

    TDbMetaTable metadata(TDbMetaKind kind, const TDbRestrictions &restrictions) override
    {
        return m_database.metadata(kind, restrictions);
    }

private:
    TScriptedDatabase &m_database;
    bool m_open = true;
};

// Reports the wrapped driver's name, so it is registered under that name and receives every
// connect meant for the real driver.
class TTestDriverRouter : public TDbDriver
{
public:
    explicit TTestDriverRouter(std::unique_ptr<TDbDriver> real) : m_real(std::move(real)) {}

    QString name() const override { return m_real->name(); }

    std::unique_ptr<TDbDriverConnection> connect(const TDbConnectRequest &request) override
    {
        // Without the lower-case "testdriver" option the request goes to the real driver
        // untouched; with it, the named driver is fetched from the registry on each connect.
        const QString testDriver = request.options.value(QStringLiteral("testdriver"));
        if (testDriver.isEmpty())
            return m_real->connect(request);
        return TDbDriverRegistry::instance().driver(testDriver).connect(request);
    }

private:
    std::unique_ptr<TDbDriver> m_real;
};

class TScriptedDriverEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InstallScriptedDriver(); }
};

// Registering the environment during static initialization makes gtest run its SetUp before the
// first test of any binary that links this file.
[[maybe_unused]] ::testing::Environment *const kScriptedDriverEnvironment =
    ::testing::AddGlobalTestEnvironment(new TScriptedDriverEnvironment);

} // namespace

// The database is looked up at connect time and the connection holds only a reference, so the
// TScriptedDatabase must be alive for the connection's whole use. An unknown name fails with state
// 08001.
std::unique_ptr<TDbDriverConnection> TScriptedDriver::connect(const TDbConnectRequest &request)
{
    TScriptedDatabase *database = TScriptedDatabase::find(request.database);
    if (!database)
        throw DbException(QStringLiteral("No scripted database named \"%1\"").arg(request.database),
                          QStringLiteral("08001"));
    return std::make_unique<TScriptedConnection>(*database);
}

void InstallScriptedDriver()
{
    // The static initializer runs the lambda once, so later calls register nothing twice.
    static const bool installed = [] {
        TDbDriverRegistry &registry = TDbDriverRegistry::instance();
        registry.registerDriver(std::make_unique<TScriptedDriver>());
        registry.registerDriver(std::make_unique<TTestDriverRouter>(CreateOdbcDriver()));
        return true;
    }();
    (void)installed;
}

// Database picks the script and the TestDriver option routes the connect. open connects at once,
// so a database with that name must already exist.
std::unique_ptr<TDbConnection> OpenScriptedConnection(const QString &providerName, const TScriptedDatabase &database)
{
    auto connection = std::make_unique<TDbConnection>();
    connection->setProviderName(providerName);
    connection->setServer(QStringLiteral("scripted"));
    connection->setDatabase(database.name());
    connection->setSpecificOption(QStringLiteral("TestDriver"), QStringLiteral("scripted"));
    connection->open();
    return connection;
}
