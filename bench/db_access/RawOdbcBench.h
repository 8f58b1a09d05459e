#pragma once

#include "BenchRow.h"
#include "BenchTables.h"

#include <QString>
#include <vector>

// The hand-written ODBC loops the layer is measured against: column-wise
// bound parameter arrays and row arrays, one prepared statement, manual
// commit every 1000 rows.
class TRawOdbcBench
{
public:
    explicit TRawOdbcBench(const QString &connectionString);
    ~TRawOdbcBench();
    TRawOdbcBench(const TRawOdbcBench &) = delete;
    TRawOdbcBench &operator=(const TRawOdbcBench &) = delete;

    void recreateTable(TBenchTables::TDialect dialect);
    // arraySize 1 binds single values and executes once per row.
    void insert(const std::vector<TBenchRow> &rows, std::size_t arraySize);
    TReadChecksum read(std::size_t arraySize);
    qint64 countRows();

private:
    void execDirect(const QByteArray &sql);
    void commit();

    void *m_env = nullptr;
    void *m_dbc = nullptr;
};
