/*
 * Runs SQL through one ODBC statement handle that is allocated on first use. A single execute
 * binds its parameters through a TOdbcParamBinder. When the statement yields columns, it opens a
 * TOdbcResultSet, which fetch and the value calls read until closeCursor or the next execute drops
 * it. Parameter arrays go to the driver as one array execute, whose per-row statuses and
 * diagnostics fill a TDbArrayResult. Where the connection allows it, they run instead as a
 * multi-row INSERT on its own cached handle. Every prepare and execute closes an open cursor
 * first.
 */
#include "db/access/odbc/OdbcStatement.h"

#include "app/AppException.h"
#include "db/access/odbc/OdbcConnection.h"
#include "db/access/odbc/OdbcDiagnostics.h"
#include "db/access/odbc/OdbcMultiRowInsert.h"

TOdbcStatement::TOdbcStatement(TOdbcConnection &connection) : m_connection(connection)
{
}

// The result set and the binders work on statement handles, so they are released here, before the
// member destructors free those handles.
TOdbcStatement::~TOdbcStatement()
{
    m_result.reset();
    m_binder.reset();
    m_multiRows.clear();
}

SQLHSTMT TOdbcStatement::handle()
{
    // The handle is allocated on first use, and again after unprepare. The binder is recreated
    // with it because it is tied to this handle.
    if (!m_handle) {
        m_handle = TOdbcHandle(SQL_HANDLE_STMT, m_connection.handle());
        m_binder = std::make_unique<TOdbcParamBinder>(m_handle.get());
    }
    return m_handle.get();
}

void TOdbcStatement::prepare(const QString &sql)
{
    // ODBC does not let a statement with an open cursor be prepared again, so the cursor is closed
    // first.
    closeCursor();
    const SQLHSTMT statement = handle();
    // The length is the number of UTF-16 units in the QString, which is the character count
    // SQLPrepareW takes.
    const SQLRETURN ret = TOdbcApi::get().SQLPrepareW(statement, OdbcText(sql), static_cast<SQLINTEGER>(sql.size()));
    TOdbcDiagnostics::check(ret, SQL_HANDLE_STMT, statement, QStringLiteral("Preparing the statement"));
    // The text is kept only after a successful prepare and is the source of the multi-row forms.
    // Cached forms of the old text are dropped.
    m_sql = sql;
    m_multiRows.clear();
}

void TOdbcStatement::unprepare()
{
    // ODBC has no "unprepare": a fresh handle forgets the old statement.
    m_multiRows.clear();
    m_result.reset();
    m_binder.reset();
    m_handle.reset();
}

bool TOdbcStatement::execute(const std::vector<const TDbParam *> &markers)
{
    closeCursor();
    const SQLHSTMT statement = handle();
    m_binder->bind(markers);
    SQLRETURN ret = TOdbcApi::get().SQLExecute(statement);
    // The binder receives SQLExecute's return code and hands back the one that finishExecute
    // judges.
    ret = m_binder->sendStreams(ret);
    return finishExecute(ret);
}

bool TOdbcStatement::finishExecute(SQLRETURN ret)
{
    const TOdbcApi &api = TOdbcApi::get();
    const SQLHSTMT statement = m_handle.get();
    m_rowsAffected = -1;
    if (ret == SQL_NO_DATA) {
        // A searched UPDATE or DELETE that touched no row.
        m_rowsAffected = 0;
        return false;
    }
    TOdbcDiagnostics::check(ret, SQL_HANDLE_STMT, statement, QStringLiteral("Executing the statement"));
    SQLSMALLINT columns = 0;
    TOdbcDiagnostics::check(api.SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement,
                            QStringLiteral("Describing the result"));
    // Any column means a result set. It opens with the current fetch size and with what the
    // connection reports about SQLGetData on bound columns and within row arrays. True tells the
    // caller there are rows to fetch.
    if (columns > 0) {
        m_result = std::make_unique<TOdbcResultSet>(statement, m_fetchSize, TOdbcResultSet::TGetData{m_connection.boundGetData(), m_connection.blockGetData()});
        return true;
    }
    SQLLEN count = -1;
    if (OdbcSucceeded(api.SQLRowCount(statement, &count)))
        m_rowsAffected = count;
    return false;
}

void TOdbcStatement::executeArray(const TDbParamArray &values, const std::vector<int> &markerParams,
                                  TDbArrayResult &result)
{
    closeCursor();
    // The multi-row path is tried only for more than one row. It returns false when the SQL can't
    // be expanded, and then the plain array execute below runs.
    if (m_connection.multiRowInserts() && values.rowCount() > 1 && executeAsMultiRowInsert(values, markerParams, result))
        return;
    const SQLHSTMT statement = handle();
    m_binder->bindArray(values, markerParams);
    // The binder is reset whether fillArrayResult returns or throws, so the array's bindings never
    // stay on the handle for the next execute.
    try {
        const SQLRETURN ret = TOdbcApi::get().SQLExecute(statement);
        fillArrayResult(ret, result);
    } catch (...) {
        m_binder->reset();
        throw;
    }
    m_binder->reset();
}

void TOdbcStatement::fillArrayResult(SQLRETURN ret, TDbArrayResult &result)
{
    const SQLHSTMT statement = m_handle.get();
    const std::vector<SQLUSMALLINT> &status = m_binder->rowStatus();
    const std::size_t rows = status.size();
    result.status.assign(rows, TDbArrayResult::rsNotWritten);
    result.errors.assign(rows, QString());
    result.rowsAffected = 0;

    std::vector<TOdbcDiagnostics::TRecord> records;
    if (ret != SQL_SUCCESS && ret != SQL_NO_DATA)
        records = TOdbcDiagnostics::records(SQL_HANDLE_STMT, statement);
    if (ret == SQL_ERROR || ret == SQL_INVALID_HANDLE) {
        const DbException error = TOdbcDiagnostics::exception(SQL_HANDLE_STMT, statement,
                                                              QStringLiteral("Executing the parameter array failed"));
        // Only a lost connection aborts the call. Any other error is reported per row below.
        if (error.isConnectionLost())
            throw error;
    }

    bool anyFailed = false;
    for (std::size_t row = 0; row < rows; ++row) {
        switch (status[row]) {
        case SQL_PARAM_SUCCESS:
        case SQL_PARAM_SUCCESS_WITH_INFO:
            result.status[row] = TDbArrayResult::rsWritten;
            break;
        case SQL_PARAM_ERROR:
        case SQL_PARAM_DIAG_UNAVAILABLE:
            result.status[row] = TDbArrayResult::rsFailed;
            anyFailed = true;
            break;
        default:
            result.status[row] = TDbArrayResult::rsNotWritten;
            break;
        }
    }
    // A failed execute that names no row: nothing of it can be counted as kept.
    if (ret == SQL_ERROR && !anyFailed) {
        for (auto &rowStatus : result.status)
            rowStatus = TDbArrayResult::rsFailed;
    }

    QString batchMessage;
    for (const TOdbcDiagnostics::TRecord &record : records) {
        // Diagnostic row numbers start at 1, so a record for row 3 goes to errors[2]. A record
        // without a valid row joins the batch message unless its SQLSTATE class is 01, a warning.
        if (record.rowNumber >= 1 && static_cast<std::size_t>(record.rowNumber) <= rows) {
            QString &message = result.errors[static_cast<std::size_t>(record.rowNumber - 1)];
            message += (message.isEmpty() ? QString() : QStringLiteral("\r\n")) + record.message
                + DbException::CodeSuffix(record.sqlState, record.nativeCode);
        } else if (!record.sqlState.startsWith(QLatin1String("01"))) {
            batchMessage += (batchMessage.isEmpty() ? QString() : QStringLiteral("\r\n")) + record.message
                + DbException::CodeSuffix(record.sqlState, record.nativeCode);
        }
    }
    // A failed row without a message of its own gets the batch message, or a generic text when
    // there is none.
    for (std::size_t row = 0; row < rows; ++row) {
        if (result.status[row] == TDbArrayResult::rsFailed && result.errors[row].isEmpty())
            result.errors[row] = batchMessage.isEmpty() ? QStringLiteral("The row failed") : batchMessage;
    }
    result.rowsAffected = arrayRowCount();
}

qint64 TOdbcStatement::arrayRowCount()
{
    // One count for the whole array, or one per parameter set reached through
    // SQLMoreResults; drivers that answer neither leave it unknown.
    const TOdbcApi &api = TOdbcApi::get();
    const SQLHSTMT statement = m_handle.get();
    SQLLEN count = 0;
    if (!OdbcSucceeded(api.SQLRowCount(statement, &count)) || count < 0)
        return -1;
    // Unless the driver counts per parameter set, the first count already covers the whole array.
    if (m_connection.arrayRowCounts() != SQL_PARC_BATCH)
        return count;
    qint64 total = count;
    // Per-set counts are summed, so sets reporting 1, 1 and 0 give 2. Any unreadable or negative
    // count makes the total -1.
    while (OdbcSucceeded(api.SQLMoreResults(statement))) {
        if (!OdbcSucceeded(api.SQLRowCount(statement, &count)) || count < 0)
            return -1;
        total += count;
    }
    return total;
}

bool TOdbcStatement::executeAsMultiRowInsert(const TDbParamArray &values, const std::vector<int> &markerParams,
                                             TDbArrayResult &result)
{
    const int rows = values.rowCount();
    const auto markers = static_cast<int>(markerParams.size());
    // Forms are cached by row count, so a repeated array size reuses its prepared handle and
    // binder.
    auto found = m_multiRows.find(rows);
    if (found == m_multiRows.end()) {
        const QString sql = TOdbcMultiRowInsert::expand(m_sql, markers, rows);
        if (sql.isEmpty())
            return false;
        // A failed array is searched in parts of a few sizes: each size is
        // prepared once.
        if (m_multiRows.size() >= MaxMultiRowStatements)
            m_multiRows.clear();
        // Each form gets its own statement handle and binder, apart from the main statement. Once
        // 16 forms are cached, the whole cache is emptied before this one is added.
        TMultiRowStatement prepared;
        prepared.handle = TOdbcHandle(SQL_HANDLE_STMT, m_connection.handle());
        const SQLRETURN ret = TOdbcApi::get().SQLPrepareW(prepared.handle.get(), OdbcText(sql),
                                                          static_cast<SQLINTEGER>(sql.size()));
        TOdbcDiagnostics::check(ret, SQL_HANDLE_STMT, prepared.handle.get(), QStringLiteral("Preparing a multi-row insert"));
        prepared.binder = std::make_unique<TOdbcParamBinder>(prepared.handle.get());
        found = m_multiRows.emplace(rows, std::move(prepared)).first;
    }
    const SQLHSTMT statement = found->second.handle.get();
    TOdbcParamBinder &binder = *found->second.binder;
    binder.bindArrayAsOneStatement(values, markerParams);
    const SQLRETURN ret = TOdbcApi::get().SQLExecute(statement);
    // Every row is first counted as written, since one statement keeps either all rows or none.
    result.status.assign(static_cast<std::size_t>(rows), TDbArrayResult::rsWritten);
    result.errors.assign(static_cast<std::size_t>(rows), QString());
    result.rowsAffected = rows;
    if (!OdbcSucceeded(ret) && ret != SQL_NO_DATA) {
        // One statement: all of its rows failed together.
        const DbException error = TOdbcDiagnostics::exception(SQL_HANDLE_STMT, statement,
                                                              QStringLiteral("Executing the multi-row insert failed"));
        // Bindings are dropped before any throw, so even a lost connection does not leave them on
        // the cached handle.
        binder.reset();
        if (error.isConnectionLost())
            throw error;
        result.status.assign(static_cast<std::size_t>(rows), TDbArrayResult::rsFailed);
        result.errors.assign(static_cast<std::size_t>(rows), error.messageWithCode());
        result.rowsAffected = 0;
        return true;
    }
    SQLLEN count = -1;
    if (OdbcSucceeded(TOdbcApi::get().SQLRowCount(statement, &count)) && count >= 0)
        result.rowsAffected = count;
    binder.reset();
    return true;
}

TOdbcResultSet &TOdbcStatement::result() const
{
    if (!m_result)
        throw AppException(QStringLiteral("The statement has no open result set"));
    return *m_result;
}

int TOdbcStatement::columnCount() const
{
    return m_result ? static_cast<int>(m_result->columns().size()) : 0;
}

const TDbColumn &TOdbcStatement::column(int index) const
{
    return result().columns().at(static_cast<std::size_t>(index));
}

void TOdbcStatement::setFetchSize(int rows)
{
    // Sizes below 1 are raised to 1 (0 becomes 1). An open result set is told the new size as
    // well.
    m_fetchSize = std::max(1, rows);
    if (m_result)
        m_result->setFetchSize(m_fetchSize);
}

bool TOdbcStatement::fetch()
{
    return result().fetch();
}

void TOdbcStatement::closeCursor()
{
    // Dropping the result set makes the value accessors throw until an execute opens a new one.
    m_result.reset();
}
