#pragma once

#include "BenchRow.h"
#include "BenchTables.h"

#include "db/access/DbConnection.h"

#include <vector>

// The same loops as the raw ones, through the access layer: TDbConnection,
// TDbQuery with ":name" parameters, parameter arrays and fetch sizes.
class TLayerBench
{
public:
    // The connection is configured by the caller and opened here.
    explicit TLayerBench(std::unique_ptr<TDbConnection> connection);

    void recreateTable(TBenchTables::TDialect dialect);
    void insertRowByRow(const std::vector<TBenchRow> &rows);
    void insertArrays(const std::vector<TBenchRow> &rows, int arraySize);
    TReadChecksum read(int fetchSize);
    qint64 countRows();

private:
    void run(const QString &sql);
    void commitAndGoOn();

    std::unique_ptr<TDbConnection> m_connection;
};
