#pragma once

#include "BenchRow.h"

#include <QString>
#include <vector>

struct pg_conn;

// The upper limit for PostgreSQL: COPY FROM STDIN in text format through
// libpq, all rows in one transaction.
class TLibpqCopyBench
{
public:
    TLibpqCopyBench(const QString &host, int port, const QString &user, const QString &password,
                    const QString &database);
    ~TLibpqCopyBench();
    TLibpqCopyBench(const TLibpqCopyBench &) = delete;
    TLibpqCopyBench &operator=(const TLibpqCopyBench &) = delete;

    void truncate();
    void copy(const std::vector<TBenchRow> &rows);

private:
    void exec(const char *sql, int expectedStatus);
    void send(QByteArray &buffer);

    pg_conn *m_conn = nullptr;
};
