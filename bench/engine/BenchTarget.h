#pragma once

#include "db/access/DbConnection.h"

#include <QString>
#include <memory>

// The database the rows are copied into, with a table "bench_target" of the
// source's columns (the text date becomes a date). On PostgreSQL the table
// lives in a schema of this run's own; the destructor removes what the run
// created.
class TBenchTarget
{
public:
    // A SQLite file, created when missing.
    static std::unique_ptr<TBenchTarget> openSqlite(const QString &file);
    // The server of tests/support/with-servers.sh through ODBC; nullptr
    // when its variables are not set.
    static std::unique_ptr<TBenchTarget> openPostgres();

    ~TBenchTarget();
    TBenchTarget(const TBenchTarget &) = delete;
    TBenchTarget &operator=(const TBenchTarget &) = delete;

    TDbConnection &connection() { return m_connection; }
    QString kind() const { return m_connection.providerName(); }
    const QString &schema() const { return m_schema; }
    static QString table() { return QStringLiteral("bench_target"); }
    QString qualifiedTable() const;

    // An empty target table, before each copy.
    void recreateTable();
    qint64 countRows();
    qint64 countNullNotes();

private:
    TBenchTarget() = default;
    void run(const QString &sql);

    TDbConnection m_connection;
    QString m_schema;
};
