#pragma once

#include <QByteArray>
#include <QString>

class TDbConnection;
struct pg_conn;

// A libpq session to the database of a writer's ODBC connection, for the
// server's COPY bulk load. Failures come as DbException; a session the
// server ended comes with a connection-lost SQLSTATE.
class TPostgresCopyConnection
{
public:
    // Why a COPY was refused: the server's message and, when it names one,
    // the 1-based line of the data that failed (0 when none).
    struct TCopyFailure
    {
        QString Message;
        int Line = 0;
    };

    // Logs on with the host, port, database, user and password of `like`.
    explicit TPostgresCopyConnection(const TDbConnection &like);
    ~TPostgresCopyConnection();
    TPostgresCopyConnection(const TPostgresCopyConnection &) = delete;
    TPostgresCopyConnection &operator=(const TPostgresCopyConnection &) = delete;

    void Exec(const char *sql);
    // The first column of the first row.
    QString Scalar(const char *sql);
    // Runs `copySql` (COPY ... FROM STDIN) with `data`; false and `failure`
    // filled when the server refused the rows.
    bool Copy(const QByteArray &copySql, const QByteArray &data, TCopyFailure &failure);

private:
    [[noreturn]] void ThrowError(const QString &context, const QString &message, const QString &sqlState) const;
    bool Broken() const;

    pg_conn *m_conn = nullptr;
};
