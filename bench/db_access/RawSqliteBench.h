#pragma once

#include "BenchRow.h"

#include <QString>
#include <vector>

struct sqlite3;

// The hand-written sqlite3 loops the layer is measured against: one prepared
// statement, values bound straight from the rows, a commit every 1000 rows
// (as the writer does).
class TRawSqliteBench
{
public:
    explicit TRawSqliteBench(const QString &fileName);
    ~TRawSqliteBench();
    TRawSqliteBench(const TRawSqliteBench &) = delete;
    TRawSqliteBench &operator=(const TRawSqliteBench &) = delete;

    void recreateTable();
    void insert(const std::vector<TBenchRow> &rows);
    TReadChecksum read();
    qint64 countRows();

private:
    void exec(const char *sql);
    [[noreturn]] void fail(const char *what);

    sqlite3 *m_db = nullptr;
};
