#include "db/access/sqlite/SqliteConnection.h"

#include "db/access/sqlite/SqliteError.h"
#include "db/access/sqlite/SqliteMetaData.h"
#include "db/access/sqlite/SqliteStatement.h"

#include <sqlite3.h>

namespace {

// A writer that finds the file locked by another program waits this long
// before it reports the lock.
constexpr int BusyTimeoutMs = 5000;

const QString LostTransactionMessage = QStringLiteral(
    "SQLite rolled back the whole transaction after this error; the rows written in it are lost.");
const QString TransactionOverMessage = QStringLiteral(
    "The transaction was rolled back after an earlier error; roll back before running further statements.");

} // namespace

TSqliteConnection::TSqliteConnection(const QString &fileName, bool wideText)
    : m_fileName(fileName), m_wideText(wideText)
{
    open();
}

TSqliteConnection::~TSqliteConnection()
{
    close();
}

void TSqliteConnection::open()
{
    if (m_fileName.isEmpty())
        throw DbException(QStringLiteral("No SQLite database file is given."), QStringLiteral("08001"));
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(m_fileName.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const DbException error = TSqliteError::fromConnection(
            m_db, rc, QStringLiteral("Can not open the SQLite database \"%1\".").arg(m_fileName));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    // Opening is lazy: a file that is not a database only fails on first read.
    try {
        exec("select count(*) from sqlite_schema", QStringLiteral("Can not open the SQLite database \"%1\".").arg(m_fileName));
    } catch (...) {
        close();
        throw;
    }
}

void TSqliteConnection::close()
{
    if (!m_db)
        return;
    finalizeKept();
    // _v2: statements still alive keep the handle valid until they are
    // finalized; an open transaction is rolled back.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_inTransaction = false;
    m_transactionLost = false;
}

sqlite3 *TSqliteConnection::handle() const
{
    if (!m_db)
        throw DbException(QStringLiteral("The SQLite connection is closed."), QStringLiteral("08003"));
    return m_db;
}

QString TSqliteConnection::serverVersion()
{
    return QString::fromLatin1(sqlite3_libversion());
}

TDbArrayProfile TSqliteConnection::arrayProfile() const
{
    // SQLite has no array execution of its own, and runs in process, so there
    // are no round trips to save: the statement loops over the rows with its
    // one prepared statement (TSqliteStatement::executeArray). It is offered
    // as a real array all the same, because that loop binds straight from the
    // array and reports a status for every row: each row succeeds or fails
    // alone, and a failed row leaves the rows before it in the transaction.
    // When SQLite drops the whole transaction instead (see the class
    // comment), the call fails as a whole, so no status claims a lost row.
    TDbArrayProfile profile;
    profile.realArrays = true;
    profile.statusKind = TDbArrayProfile::skPerRow;
    profile.failureKeepsEarlierRows = true;
    profile.maxArraySize = 0;
    profile.roundTrips = false;
    return profile;
}

void TSqliteConnection::exec(const char *sql, const QString &context)
{
    const int rc = sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw TSqliteError::fromConnection(m_db, rc, context);
}

void TSqliteConnection::execKept(sqlite3_stmt *&kept, const char *sql, const QString &context)
{
    if (!kept) {
        const int rc = sqlite3_prepare_v2(handle(), sql, -1, &kept, nullptr);
        if (rc != SQLITE_OK)
            throw TSqliteError::fromConnection(m_db, rc, context);
    }
    const int rc = sqlite3_step(kept);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(kept);
        return;
    }
    // The error is read before the reset, which may replace it.
    const DbException error = TSqliteError::fromConnection(m_db, rc, context);
    sqlite3_reset(kept);
    throw error;
}

void TSqliteConnection::finalizeKept()
{
    for (sqlite3_stmt **kept : {&m_begin, &m_commit}) {
        sqlite3_finalize(*kept);
        *kept = nullptr;
    }
}

void TSqliteConnection::beginTransaction()
{
    execKept(m_begin, "begin", QStringLiteral("Can not start a transaction."));
    m_inTransaction = true;
    m_transactionLost = false;
}

void TSqliteConnection::commit()
{
    if (m_transactionLost) {
        m_inTransaction = false;
        m_transactionLost = false;
        throw DbException(QStringLiteral("Nothing was committed: SQLite rolled the transaction back after an error."),
                          QStringLiteral("40000"));
    }
    // A failed COMMIT (the file is locked) leaves the transaction open, so
    // the caller may retry or roll back.
    execKept(m_commit, "commit", QStringLiteral("Can not commit the transaction."));
    m_inTransaction = false;
}

void TSqliteConnection::rollback()
{
    m_inTransaction = false;
    m_transactionLost = false;
    if (sqlite3_get_autocommit(handle()))
        return; // nothing open (or SQLite has already undone it)
    exec("rollback", QStringLiteral("Can not roll back the transaction."));
}

bool TSqliteConnection::transactionOpen() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

void TSqliteConnection::requireUsableTransaction() const
{
    if (m_transactionLost)
        throw DbException(TransactionOverMessage, QStringLiteral("25000"));
}

DbException TSqliteConnection::noteFailure(const DbException &error, bool transactionOpenBefore)
{
    if (!m_inTransaction || m_transactionLost || !transactionOpenBefore || transactionOpen())
        return error;
    m_transactionLost = true;
    return DbException(error.message() + QStringLiteral("\r\n") + LostTransactionMessage, QStringLiteral("40000"),
                       error.nativeCode());
}

std::unique_ptr<TDbDriverStatement> TSqliteConnection::createStatement()
{
    handle(); // fails when closed
    return std::make_unique<TSqliteStatement>(*this);
}

TDbMetaTable TSqliteConnection::metadata(TDbMetaKind kind, const TDbRestrictions &restrictions)
{
    return TSqliteMetaData(handle(), m_fileName, m_wideText).read(kind, restrictions);
}
