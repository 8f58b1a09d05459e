#pragma once

#include "db/access/DbDriverConnection.h"
#include "db/access/DbException.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One open SQLite database file.
//
// Transactions: beginTransaction() issues BEGIN. A failing statement undoes
// only its own changes and the transaction goes on, so rows written before
// it stay. SQLite itself rolls the whole transaction back on some failures
// (a full disk, an I/O error, "OR ROLLBACK" conflict clauses); the
// connection notices, fails that statement with SQLSTATE 40000 and refuses
// every further statement with 25000 until commit() (which then fails:
// nothing was kept) or rollback() ends the transaction. Without that, the
// statements after the failure would silently run in auto-commit mode while
// the caller still counts the lost rows as written.
class TSqliteConnection : public TDbDriverConnection
{
public:
    // wideText: report text columns as wide field types ("UseUnicode").
    TSqliteConnection(const QString &fileName, bool wideText);
    ~TSqliteConnection() override;
    TSqliteConnection(const TSqliteConnection &) = delete;
    TSqliteConnection &operator=(const TSqliteConnection &) = delete;

    void close() override;
    bool isOpen() const override { return m_db != nullptr; }
    QString serverVersion() override;
    TDbArrayProfile arrayProfile() const override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;

    std::unique_ptr<TDbDriverStatement> createStatement() override;
    TDbMetaTable metadata(TDbMetaKind kind, const TDbRestrictions &restrictions) override;

    // For the statements of this connection.
    sqlite3 *handle() const;
    bool wideText() const { return m_wideText; }
    // Throws when a failure has already cost the open transaction.
    void requireUsableTransaction() const;
    // Whether SQLite has a transaction open right now.
    bool transactionOpen() const;
    // Called with the error of a failed statement and whether a transaction
    // was open when it started; answers the error to throw, marked when the
    // failure cost the caller's transaction.
    DbException noteFailure(const DbException &error, bool transactionOpenBefore);

private:
    void open();
    void exec(const char *sql, const QString &context);
    // Runs one of the transaction statements, prepared once per connection:
    // preparing them at every commit costs more than a thousand inserts' binding.
    void execKept(sqlite3_stmt *&kept, const char *sql, const QString &context);
    void finalizeKept();

    QString m_fileName;
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_commit = nullptr;
    bool m_wideText = false;
    sqlite3 *m_db = nullptr;
    bool m_inTransaction = false;
    bool m_transactionLost = false;
};
