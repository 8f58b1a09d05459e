/*
 * Runs the benchmark loops on the sqlite3 C API directly, as the baseline for the access layer on
 * SQLite. The constructor opens the database file, or creates it, and every method shares that
 * handle. Any failing call goes through fail, which throws with sqlite3's latest error message.
 * TStatement prepares one statement and finalizes it when it goes out of scope.
 */
#include "RawSqliteBench.h"

#include "BenchTables.h"
#include "app/AppException.h"

#include <sqlite3.h>

namespace {

class TStatement
{
public:
    TStatement(sqlite3 *db, const char *sql)
    {
        // Length -1 makes sqlite read the SQL up to its terminator.
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw AppException(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~TStatement() { sqlite3_finalize(m_stmt); }
    TStatement(const TStatement &) = delete;
    TStatement &operator=(const TStatement &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    // The byte length is the UTF-16 count times two. SQLITE_STATIC requires the text to stay alive
    // until the step, which holds because the rows outlive the loop.
    sqlite3_bind_text16(stmt, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_STATIC);
}

QString columnText(sqlite3_stmt *stmt, int index)
{
    // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
    // UTF-8 text.
    const char *data = reinterpret_cast<const char *>(sqlite3_column_text(stmt, index));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt, index));
}

} // namespace

TRawSqliteBench::TRawSqliteBench(const QString &fileName)
{
    if (sqlite3_open_v2(fileName.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        fail("open");
}

TRawSqliteBench::~TRawSqliteBench()
{
    sqlite3_close_v2(m_db);
}

void TRawSqliteBench::fail(const char *what)
{
    throw AppException(QStringLiteral("sqlite3 %1: %2").arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(m_db))));
}

void TRawSqliteBench::exec(const char *sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sql);
}

void TRawSqliteBench::recreateTable()
{
    exec(TBenchTables::dropSql().constData());
    exec(TBenchTables::createSql(TBenchTables::SQLite).constData());
}

void TRawSqliteBench::insert(const std::vector<TBenchRow> &rows)
{
    TStatement insert(m_db, TBenchTables::insertSql().constData());
    sqlite3_stmt *stmt = insert.get();
    exec("begin");
    size_t inTransaction = 0;
    for (const TBenchRow &row : rows) {
        sqlite3_bind_int(stmt, 1, row.id);
        bindText(stmt, 2, row.name);
        sqlite3_bind_double(stmt, 3, row.amount);
        // The timestamp is stored as text, in the same form the ODBC read formats.
        const QByteArray created = TBenchTables::timestampText(row.created);
        // created lives until the end of the iteration, after its step, so SQLITE_STATIC holds
        // here as well.
        sqlite3_bind_text(stmt, 4, created.constData(), static_cast<int>(created.size()), SQLITE_STATIC);
        if (row.note)
            bindText(stmt, 5, *row.note);
        else
            sqlite3_bind_null(stmt, 5);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            fail("insert");
        // The reset makes the statement runnable again; every parameter is bound anew for the next
        // row.
        sqlite3_reset(stmt);
        // Every 1000 rows the transaction is committed and a new one is opened right away.
        if (++inTransaction == TBenchTables::CommitEvery) {
            exec("commit");
            exec("begin");
            inTransaction = 0;
        }
    }
    exec("commit");
}

TReadChecksum TRawSqliteBench::read()
{
    TStatement select(m_db, TBenchTables::selectSql().constData());
    sqlite3_stmt *stmt = select.get();
    TReadChecksum sum;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++sum.rows;
        sum.addText(QString::number(sqlite3_column_int64(stmt, 0)));
        sum.addText(columnText(stmt, 1));
        // The amount is formatted with two decimals, matching its numeric(12,2) text.
        sum.addText(QString::number(sqlite3_column_double(stmt, 2), 'f', 2));
        sum.addText(columnText(stmt, 3));
        if (sqlite3_column_type(stmt, 4) == SQLITE_NULL)
            sum.addNull();
        else
            sum.addText(columnText(stmt, 4));
    }
    // The step loop stops on any code other than SQLITE_ROW, and only SQLITE_DONE is a clean end.
    if (rc != SQLITE_DONE)
        fail("read");
    return sum;
}

qint64 TRawSqliteBench::countRows()
{
    TStatement count(m_db, TBenchTables::countSql().constData());
    // A count query yields exactly one row, so anything but SQLITE_ROW is a failure.
    if (sqlite3_step(count.get()) != SQLITE_ROW)
        fail("count");
    return sqlite3_column_int64(count.get(), 0);
}
