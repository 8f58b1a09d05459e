/*
 * Copies every row of the source table into the target table with the sqlite3 C API alone.
 * TDatabase owns a connection and turns each failing call into an AppException that carries
 * sqlite's message. TStatement owns a prepared statement and finalizes it on scope exit. run
 * prepares the select and builds an insert with one marker per source column. It then binds each
 * value as read straight into the insert and commits in batches.
 */
#include "RawSqliteCopy.h"

#include "app/AppException.h"

#include <sqlite3.h>

namespace {

class TDatabase
{
public:
    explicit TDatabase(const QString &file)
    {
        // Opened read-write without the create flag, so both files must already exist.
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail(QStringLiteral("open ") + file);
    }
    // The statements in run are declared after their databases, so they are finalized before the
    // connections close.
    ~TDatabase() { sqlite3_close_v2(m_db); }
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    sqlite3 *handle() const { return m_db; }
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sql));
    }
    // Reads sqlite3_errmsg of this connection, so it must be called on the database whose call
    // failed.
    [[noreturn]] void fail(const QString &what) const
    {
        throw AppException(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
    }

private:
    sqlite3 *m_db = nullptr;
};

class TStatement
{
public:
    TStatement(TDatabase &db, const QString &sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db.handle(), sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            db.fail(QStringLiteral("prepare ") + sql);
    }
    ~TStatement() { sqlite3_finalize(m_stmt); }
    TStatement(const TStatement &) = delete;
    TStatement &operator=(const TStatement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }

private:
    TDatabase &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace

qint64 TRawSqliteCopy::run(const QString &sourceFile, const QString &targetFile, const QString &targetTable)
{
    TDatabase source(sourceFile);
    TDatabase target(targetFile);
    TStatement select(source, QStringLiteral("select * from src"));
    const int columns = sqlite3_column_count(select.get());
    QString markers;
    // Three columns give "?, ?, ?". The insert names no columns, so the target table's column
    // order must match the source's.
    for (int i = 0; i < columns; ++i)
        markers += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    TStatement insert(target, QStringLiteral("insert into %1 values (%2)").arg(targetTable, markers));

    constexpr qint64 commitEvery = 1000;
    qint64 rows = 0;
    target.exec("begin");
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(select.get(), i));
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            target.fail(QStringLiteral("insert"));
        // The reset lets the same prepared insert run again, and the next row's binds replace the
        // old values.
        sqlite3_reset(insert.get());
        if (++rows % commitEvery == 0) {
            target.exec("commit");
            target.exec("begin");
        }
    }
    // A loop that ends on anything but SQLITE_DONE means the read failed, so the error is taken
    // from the source connection.
    if (rc != SQLITE_DONE)
        source.fail(QStringLiteral("select"));
    target.exec("commit");
    return rows;
}
