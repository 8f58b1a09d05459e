#pragma once

#include "db/access/DbDriverStatement.h"
#include "db/access/sqlite/SqliteParamBinder.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct sqlite3_stmt;
class TSqliteConnection;
class DbException;

// One prepared SQLite statement and its cursor.
//
// Values are bound without copying (TSqliteParamBinder). Value types follow SQLite's storage
// class of each value (see TSqliteDateTime for date-times); a conversion
// the value does not allow throws instead of answering 0.
class TSqliteStatement : public TDbDriverStatement
{
public:
    explicit TSqliteStatement(TSqliteConnection &connection);
    ~TSqliteStatement() override;
    TSqliteStatement(const TSqliteStatement &) = delete;
    TSqliteStatement &operator=(const TSqliteStatement &) = delete;

    // One statement only: a text with a second statement after the first is
    // refused, since SQLite would silently ignore the rest.
    void prepare(const QString &sql) override;
    void unprepare() override;

    bool execute(const std::vector<const TDbParam *> &markers) override;
    // Runs the rows one by one and goes on after a failed row: each row is
    // written or failed on its own. Throws (SQLSTATE 40000 / 25000) when a
    // row's failure made SQLite roll back the whole transaction.
    void executeArray(const TDbParamArray &values, const std::vector<int> &markerParams,
                      TDbArrayResult &result) override;
    qint64 rowsAffected() const override { return m_rowsAffected; }

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    const TDbColumn &column(int index) const override;
    // SQLite reads rows in process; there are no round trips to save.
    void setFetchSize(int) override {}
    bool fetch() override;
    bool isNull(int column) override;
    QString text(int column) override;
    qint64 int64(int column) override;
    double float64(int column) override;
    TDbTimestamp timestamp(int column) override;
    QByteArray bytes(int column) override;
    QString dateTimeTextAsHeld(int column, TFieldType type) override;
    void closeCursor() override;

private:
    sqlite3_stmt *requirePrepared() const;
    bool run();
    bool step();
    void describeColumns();
    void rememberStorageClasses();
    int storageClass(int column) const;
    [[noreturn]] void fail(int rc, const QString &context);
    [[noreturn]] void failConversion(int column, const char *wanted);

    TSqliteConnection &m_connection;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    std::vector<TDbColumn> m_columns;
    std::vector<int> m_storage; // storage class of each value of the current row
    TSqliteParamBinder m_binder;
    bool m_firstRowPending = false;
    bool m_onRow = false;
    bool m_done = true;
    bool m_transactionOpenBefore = false;
    qint64 m_rowsAffected = -1;
};
