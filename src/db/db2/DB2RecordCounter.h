#pragma once

#include <QString>
#include <memory>

class TDbConnection;
class TDbQuery;

// Reads the DB2 server version and counts the rows of a query for the DB2
// reader. Never raises: an unreadable version is empty, a failed count 0.
class TDB2RecordCounter
{
public:
    TDB2RecordCounter();
    ~TDB2RecordCounter();
    TDB2RecordCounter(const TDB2RecordCounter &) = delete;
    TDB2RecordCounter &operator=(const TDB2RecordCounter &) = delete;

    void SetConnection(TDbConnection *connection);
    // Read once per counter; empty when the catalog cannot be read.
    QString GetServerVersion();
    bool IsVersion6();
    qint64 CountRows(const QString &sql);
    // The same count; false (rows untouched) when it fails, so a caller can
    // tell a failed count from an empty result.
    bool TryCountRows(const QString &sql, qint64 &rows);

private:
    // The first column of the first row; throws on any failure.
    QString FirstValue(const QString &sql);

    std::unique_ptr<TDbQuery> m_query;
    QString m_serverVersion;
};
