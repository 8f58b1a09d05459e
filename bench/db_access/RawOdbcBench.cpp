/*
 * Drives ODBC directly as the yardstick for the access layer. It uses one environment and one
 * connection handle with autocommit off, so every method ends its work with an explicit commit.
 * The inserts prepare the positional insert once and bind the columns of TColumnBuffers as
 * parameter arrays; the reads bind the same buffers as row arrays and fetch rows in blocks. Each
 * checked call goes through checkOdbc, which throws with the driver's diagnostic records.
 * TStatement frees its handle once it is constructed, also when a later call throws.
 */
#include "RawOdbcBench.h"

#include "app/AppException.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>

namespace {

QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    QString text;
    SQLCHAR state[6];
    SQLCHAR message[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Reads diagnostic records 1, 2, ... until SQLGetDiagRec stops returning SQL_SUCCESS, and
    // shows each as [state] message. state holds the five-character SQLSTATE plus its terminator.
    for (SQLSMALLINT record = 1;
         SQLGetDiagRec(handleType, handle, record, state, &native, message, sizeof message, &length) == SQL_SUCCESS;
         ++record) {
        text += QStringLiteral("[%1] %2 ").arg(QString::fromLatin1(reinterpret_cast<char *>(state)),
                                                QString::fromUtf8(reinterpret_cast<char *>(message)));
    }
    // An empty text means not one record could be read.
    return text.isEmpty() ? QStringLiteral("no diagnostics") : text;
}

void checkOdbc(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char *what)
{
    // SQL_SUCCESS_WITH_INFO passes through SQL_SUCCEEDED, and SQL_NO_DATA is accepted as well;
    // every other code throws.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    throw AppException(QStringLiteral("ODBC %1: %2").arg(QLatin1String(what), diagnostics(handleType, handle)));
}

class TStatement
{
public:
    explicit TStatement(SQLHDBC dbc)
    {
        // The error is read from the connection handle, because a failed allocation leaves no
        // statement handle to ask.
        checkOdbc(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_stmt), SQL_HANDLE_DBC, dbc, "SQLAllocHandle");
    }
    ~TStatement() { SQLFreeHandle(SQL_HANDLE_STMT, m_stmt); }
    TStatement(const TStatement &) = delete;
    TStatement &operator=(const TStatement &) = delete;

    SQLHSTMT get() const { return m_stmt; }
    void check(SQLRETURN rc, const char *what) const { checkOdbc(rc, SQL_HANDLE_STMT, m_stmt, what); }
    void setAttr(SQLINTEGER attribute, SQLPOINTER value)
    {
        check(SQLSetStmtAttr(m_stmt, attribute, value, 0), "SQLSetStmtAttr");
    }

private:
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
};

// Text widths in characters, terminator included: a name holds at most 40 characters, a note at
// most 255 and an amount read as text at most 31.
constexpr SQLLEN NameChars = 41;
constexpr SQLLEN NoteChars = 256;
constexpr SQLLEN AmountChars = 32;

// Column-wise buffers for n rows of the benchmark table.
struct TColumnBuffers
{
    // Fixed-width columns get n slots and text columns n times their width, so row i of a text
    // column starts at i * width.
    explicit TColumnBuffers(std::size_t n)
        : ids(n), names(n * NameChars), amounts(n), amountTexts(n * AmountChars), created(n), notes(n * NoteChars),
          idInd(n), nameInd(n), amountInd(n), createdInd(n), noteInd(n)
    {
    }

    std::vector<SQLINTEGER> ids;
    std::vector<SQLWCHAR> names;
    std::vector<double> amounts;
    std::vector<SQLCHAR> amountTexts;
    std::vector<SQL_TIMESTAMP_STRUCT> created;
    std::vector<SQLWCHAR> notes;
    std::vector<SQLLEN> idInd, nameInd, amountInd, createdInd, noteInd;

    void fill(std::size_t at, const TBenchRow &row)
    {
        ids[at] = row.id;
        // Indicator 0 for fixed-size values. The text indicators carry a byte length instead.
        idInd[at] = 0;
        nameInd[at] = copyText(row.name, &names[at * NameChars], NameChars);
        amounts[at] = row.amount;
        amountInd[at] = 0;
        const TDbTimestamp &t = row.created;
        created[at] = SQL_TIMESTAMP_STRUCT{static_cast<SQLSMALLINT>(t.year), static_cast<SQLUSMALLINT>(t.month),
                                           static_cast<SQLUSMALLINT>(t.day), static_cast<SQLUSMALLINT>(t.hour),
                                           static_cast<SQLUSMALLINT>(t.minute), static_cast<SQLUSMALLINT>(t.second),
                                           t.fraction};
        createdInd[at] = 0;
        // SQL_NULL_DATA in the indicator marks the NULL note, and the note's buffer slot keeps
        // whatever it held.
        noteInd[at] = row.note ? copyText(*row.note, &notes[at * NoteChars], NoteChars) : SQL_NULL_DATA;
    }

    static SQLLEN copyText(const QString &text, SQLWCHAR *target, SQLLEN capacity)
    {
        // Copies at most capacity - 1 UTF-16 units, terminates them and returns the byte count. A
        // 25-character name returns 50; a 300-character note is cut to 255 units and returns 510.
        const SQLLEN chars = std::min<SQLLEN>(text.size(), capacity - 1);
        std::memcpy(target, text.utf16(), static_cast<size_t>(chars) * sizeof(SQLWCHAR));
        target[chars] = 0;
        return chars * static_cast<SQLLEN>(sizeof(SQLWCHAR));
    }
};

// Formats a fetched timestamp as the same text the raw SQLite loop stores, so the checksum's text
// lengths agree across backends.
QString timestampText(const SQL_TIMESTAMP_STRUCT &t)
{
    TDbTimestamp value;
    value.year = t.year;
    value.month = t.month;
    value.day = t.day;
    value.hour = t.hour;
    value.minute = t.minute;
    value.second = t.second;
    value.fraction = t.fraction;
    return QString::fromLatin1(TBenchTables::timestampText(value));
}

} // namespace

TRawOdbcBench::TRawOdbcBench(const QString &connectionString)
{
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    checkOdbc(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc), SQL_HANDLE_ENV, m_env, "SQLAllocHandle");
    QByteArray text = connectionString.toUtf8();
    checkOdbc(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR *>(text.data()), SQL_NTS, nullptr, 0, nullptr,
                           SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, m_dbc, "SQLDriverConnect");
    // With autocommit off, nothing is written until commit(), and the destructor's rollback
    // discards whatever is still pending.
    checkOdbc(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
          SQL_HANDLE_DBC, m_dbc, "autocommit off");
}

TRawOdbcBench::~TRawOdbcBench()
{
    if (m_dbc) {
        // Rolls back any transaction still open, for example after a loop threw, before
        // disconnecting.
        SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    }
    if (m_env)
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

void TRawOdbcBench::execDirect(const QByteArray &sql)
{
    TStatement stmt(m_dbc);
    // A copy, because SQLExecDirect takes a non-const pointer.
    QByteArray text = sql;
    stmt.check(SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR *>(text.data()), SQL_NTS), sql.constData());
}

void TRawOdbcBench::commit()
{
    checkOdbc(SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT), SQL_HANDLE_DBC, m_dbc, "commit");
}

void TRawOdbcBench::recreateTable(TBenchTables::TDialect dialect)
{
    execDirect(TBenchTables::dropSql());
    execDirect(TBenchTables::createSql(dialect));
    commit();
}

void TRawOdbcBench::insert(const std::vector<TBenchRow> &rows, std::size_t arraySize)
{
    TStatement stmt(m_dbc);
    QByteArray sql = TBenchTables::insertSql();
    stmt.check(SQLPrepare(stmt.get(), reinterpret_cast<SQLCHAR *>(sql.data()), SQL_NTS), "SQLPrepare");

    TColumnBuffers buffers(arraySize);
    std::vector<SQLUSMALLINT> statuses(arraySize);
    SQLULEN processed = 0;
    // With arraySize 1 no array attribute is set, so each SQLExecute sends the single bound row.
    if (arraySize > 1) {
        stmt.setAttr(SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN));
        // statuses receives one entry per parameter row of the last execute, and the loop below
        // checks them.
        stmt.setAttr(SQL_ATTR_PARAM_STATUS_PTR, statuses.data());
        stmt.setAttr(SQL_ATTR_PARAMS_PROCESSED_PTR, &processed);
    }
    SQLHSTMT h = stmt.get();
    stmt.check(SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, buffers.ids.data(), 0,
                                buffers.idInd.data()), "bind id");
    // Column size 40 matches varchar(40). The buffer length is 41 wide characters, given in bytes.
    stmt.check(SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 40, 0, buffers.names.data(),
                                NameChars * sizeof(SQLWCHAR), buffers.nameInd.data()), "bind name");
    stmt.check(SQLBindParameter(h, 3, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, buffers.amounts.data(), 0,
                                buffers.amountInd.data()), "bind amount");
    // Column size 26 with 6 decimal digits describes the text yyyy-mm-dd hh:mm:ss.ffffff.
    stmt.check(SQLBindParameter(h, 4, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 26, 6,
                                buffers.created.data(), 0, buffers.createdInd.data()), "bind created");
    stmt.check(SQLBindParameter(h, 5, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, NoteChars - 1, 0,
                                buffers.notes.data(), NoteChars * sizeof(SQLWCHAR), buffers.noteInd.data()), "bind note");

    std::size_t inTransaction = 0;
    for (std::size_t first = 0; first < rows.size(); first += arraySize) {
        // The last batch can be shorter, and its size is set before that execute: 2500 rows at
        // arraySize 1000 run batches of 1000, 1000 and 500.
        const std::size_t count = std::min(arraySize, rows.size() - first);
        for (std::size_t i = 0; i < count; ++i)
            buffers.fill(i, rows[first + i]);
        if (arraySize > 1)
            stmt.setAttr(SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(count));
        stmt.check(SQLExecute(h), "SQLExecute");
        if (arraySize > 1) {
            for (std::size_t i = 0; i < count; ++i)
                if (statuses[i] == SQL_PARAM_ERROR)
                    throw AppException(QStringLiteral("row %1 of the array failed").arg(first + i));
        }
        inTransaction += count;
        // Commits once at least CommitEvery rows are pending. With arraySize 300 it commits after
        // 1200, 2400, ... rows; with arraySize 1000 or more it commits after every batch.
        if (inTransaction >= TBenchTables::CommitEvery) {
            commit();
            inTransaction = 0;
        }
    }
    // Commits whatever the last batches left pending.
    commit();
}

TReadChecksum TRawOdbcBench::read(std::size_t arraySize)
{
    TStatement stmt(m_dbc);
    TColumnBuffers buffers(arraySize);
    std::vector<SQLUSMALLINT> rowStatus(arraySize);
    SQLULEN fetched = 0;
    // Column-wise row binding with the same buffers. Each SQLFetch fills up to arraySize rows and
    // sets fetched to the number it filled.
    stmt.setAttr(SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN));
    stmt.setAttr(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(arraySize));
    stmt.setAttr(SQL_ATTR_ROW_STATUS_PTR, rowStatus.data());
    stmt.setAttr(SQL_ATTR_ROWS_FETCHED_PTR, &fetched);
    SQLHSTMT h = stmt.get();
    QByteArray sql = TBenchTables::selectSql();
    stmt.check(SQLExecDirect(h, reinterpret_cast<SQLCHAR *>(sql.data()), SQL_NTS), "select");
    stmt.check(SQLBindCol(h, 1, SQL_C_SLONG, buffers.ids.data(), 0, buffers.idInd.data()), "bind id");
    stmt.check(SQLBindCol(h, 2, SQL_C_WCHAR, buffers.names.data(), NameChars * sizeof(SQLWCHAR),
                          buffers.nameInd.data()), "bind name");
    // The amount is fetched as characters, so its indicator is a byte count that serves as the
    // text length.
    stmt.check(SQLBindCol(h, 3, SQL_C_CHAR, buffers.amountTexts.data(), AmountChars, buffers.amountInd.data()),
               "bind amount");
    stmt.check(SQLBindCol(h, 4, SQL_C_TYPE_TIMESTAMP, buffers.created.data(), 0, buffers.createdInd.data()),
               "bind created");
    stmt.check(SQLBindCol(h, 5, SQL_C_WCHAR, buffers.notes.data(), NoteChars * sizeof(SQLWCHAR),
                          buffers.noteInd.data()), "bind note");

    TReadChecksum sum;
    SQLRETURN rc;
    // The loop ends on SQL_NO_DATA. Any other failing code throws, while SQL_SUCCESS_WITH_INFO,
    // such as truncated text, is read on.
    while ((rc = SQLFetch(h)) != SQL_NO_DATA) {
        stmt.check(rc, "SQLFetch");
        for (SQLULEN i = 0; i < fetched; ++i) {
            ++sum.rows;
            sum.addText(QString::number(buffers.ids[i]));
            // The indicators are byte counts, so halving them gives UTF-16 units.
            sum.addText(QString::fromUtf16(reinterpret_cast<const char16_t *>(&buffers.names[i * NameChars]),
                                           buffers.nameInd[i] / 2));
            sum.addText(QString::fromLatin1(reinterpret_cast<const char *>(&buffers.amountTexts[i * AmountChars]),
                                            buffers.amountInd[i]));
            sum.addText(timestampText(buffers.created[i]));
            if (buffers.noteInd[i] == SQL_NULL_DATA)
                sum.addNull();
            else
                sum.addText(QString::fromUtf16(reinterpret_cast<const char16_t *>(&buffers.notes[i * NoteChars]),
                                               buffers.noteInd[i] / 2));
        }
    }
    // Ends the read's transaction, since autocommit is off.
    commit();
    return sum;
}

qint64 TRawOdbcBench::countRows()
{
    TStatement stmt(m_dbc);
    QByteArray sql = TBenchTables::countSql();
    stmt.check(SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR *>(sql.data()), SQL_NTS), "count");
    stmt.check(SQLFetch(stmt.get()), "fetch count");
    SQLBIGINT count = 0;
    // count(*) is read as a 64-bit integer, with no indicator.
    stmt.check(SQLGetData(stmt.get(), 1, SQL_C_SBIGINT, &count, 0, nullptr), "get count");
    commit();
    return count;
}
