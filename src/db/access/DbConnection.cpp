/*
 * Holds a logon's settings and the driver connection built from them, and tracks the transaction
 * flag and the queries that hold driver statements. open resolves the provider to a driver name
 * and a request through the provider map, then connects through the registry. close makes attached
 * queries release their statements before the driver connection goes, and clears the transaction
 * flag. Transaction and driver calls first require an open connection, and their driver errors
 * pass through noteFailure, which closes the connection on a lost link.
 */
#include "db/access/DbConnection.h"

#include "db/access/DbDriverRegistry.h"
#include "db/access/DbException.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbQuery.h"

TDbConnection::TDbConnection() = default;

TDbConnection::~TDbConnection()
{
    // Closing first releases query statements while the driver connection still exists.
    close();
    // Queries that outlive the connection must not reach back into it.
    for (TDbQuery *query : std::set<TDbQuery *>(m_queries))
        query->setConnection(nullptr);
}

void TDbConnection::setSpecificOption(const QString &name, const QString &value)
{
    // Case-insensitive linear search: a name differing only in case replaces the value and keeps
    // the existing key's spelling.
    for (auto it = m_settings.specificOptions.begin(); it != m_settings.specificOptions.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    }
    m_settings.specificOptions.insert(name, value);
}

QString TDbConnection::specificOption(const QString &name) const
{
    for (auto it = m_settings.specificOptions.cbegin(); it != m_settings.specificOptions.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return QString();
}

bool TDbConnection::hasSpecificOption(const QString &name) const
{
    for (auto it = m_settings.specificOptions.cbegin(); it != m_settings.specificOptions.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TDbConnection::open()
{
    close();
    const TDbProviderMap &providers = TDbProviderMap::instance();
    const QString driverName = providers.driverFor(m_settings.providerName);
    const TDbConnectRequest request = providers.requestFor(m_settings);
    // If connect throws, the connection stays closed, since close already cleared it.
    m_driverConnection = TDbDriverRegistry::instance().driver(driverName).connect(request);
}

void TDbConnection::close()
{
    for (TDbQuery *query : m_queries)
        query->releaseStatement();
    m_inTransaction = false;
    if (!m_driverConnection)
        return;
    // The pointer is moved out before closing, so connected() is false even when the driver's
    // close throws.
    std::unique_ptr<TDbDriverConnection> closing = std::move(m_driverConnection);
    try {
        closing->close();
    } catch (const DbException &) {
        // Closing a connection whose server is gone fails; it is closed anyway.
    }
}

bool TDbConnection::connected() const
{
    return m_driverConnection && m_driverConnection->isOpen();
}

QString TDbConnection::serverVersion()
{
    requireConnected("serverVersion");
    try {
        return m_driverConnection->serverVersion();
    } catch (const DbException &error) {
        noteFailure(error);
        throw;
    }
}

void TDbConnection::startTransaction()
{
    requireConnected("startTransaction");
    // Nested transactions are refused.
    if (m_inTransaction)
        throw AppException(QStringLiteral("A transaction is already active on this connection"));
    try {
        m_driverConnection->beginTransaction();
    } catch (const DbException &error) {
        noteFailure(error);
        throw;
    }
    // The flag is set only after the driver began the transaction.
    m_inTransaction = true;
}

void TDbConnection::commit()
{
    requireConnected("commit");
    // When the commit fails the transaction is over all the same: the
    // database rolled it back or the link is gone. Reporting it as still
    // open would invite a second commit that "succeeds" with nothing kept.
    m_inTransaction = false;
    try {
        m_driverConnection->commit();
    } catch (const DbException &error) {
        noteFailure(error);
        throw;
    }
}

void TDbConnection::rollback()
{
    requireConnected("rollback");
    // Cleared before the driver call, for the same reason as in commit.
    m_inTransaction = false;
    try {
        m_driverConnection->rollback();
    } catch (const DbException &error) {
        noteFailure(error);
        throw;
    }
}

TDbArrayProfile TDbConnection::arrayProfile() const
{
    requireConnected("arrayProfile");
    return m_driverConnection->arrayProfile();
}

bool TDbConnection::sendsStreamsInPieces() const
{
    requireConnected("sendsStreamsInPieces");
    return m_driverConnection->sendsStreamsInPieces();
}

TDbDriverConnection &TDbConnection::driverConnection()
{
    requireConnected("driverConnection");
    return *m_driverConnection;
}

void TDbConnection::noteFailure(const DbException &error)
{
    if (error.isConnectionLost())
        close();
}

void TDbConnection::attach(TDbQuery *query)
{
    m_queries.insert(query);
}

void TDbConnection::detach(TDbQuery *query)
{
    m_queries.erase(query);
}

void TDbConnection::requireConnected(const char *operation) const
{
    // 08003 is the standard SQLSTATE for a connection that does not exist.
    if (!connected())
        throw DbException(QStringLiteral("Connection is not open (%1)").arg(QLatin1String(operation)),
                          QStringLiteral("08003"));
}
