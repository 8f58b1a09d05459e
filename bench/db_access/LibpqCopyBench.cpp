/*
 * Loads the benchmark rows into PostgreSQL with libpq's COPY FROM STDIN in text format, on one
 * connection that the constructor opens and the destructor closes. copy writes each row as one
 * tab-separated line into a buffer and hands the buffer to libpq in chunks. It then ends the COPY,
 * checks the result and commits. truncate empties the existing table beforehand.
 */
#include "LibpqCopyBench.h"

#include "BenchTables.h"
#include "app/AppException.h"

#include <libpq-fe.h>

namespace {

// COPY text format: backslash, tab, newline and carriage return are escaped.
void appendCopyText(QByteArray &line, const QString &text)
{
    // Works on UTF-8 bytes. The bytes of a multi-byte character never equal any of the four
    // escaped ASCII characters, so they pass through unchanged.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
}

// The buffer is sent once it holds at least this many bytes. The reserve adds 1024 bytes for the
// row that crosses the limit.
constexpr qsizetype SendChunk = 256 * 1024;

} // namespace

TLibpqCopyBench::TLibpqCopyBench(const QString &host, int port, const QString &user, const QString &password,
                                 const QString &database)
{
    const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=%5")
                                .arg(host).arg(port).arg(user, password, database).toUtf8();
    m_conn = PQconnectdb(info.constData());
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw AppException(QStringLiteral("libpq connect: %1").arg(QString::fromUtf8(PQerrorMessage(m_conn))));
}

TLibpqCopyBench::~TLibpqCopyBench()
{
    PQfinish(m_conn);
}

void TLibpqCopyBench::exec(const char *sql, int expectedStatus)
{
    PGresult *result = PQexec(m_conn, sql);
    // The result is cleared before the check, so no PGresult is left behind when the call throws.
    const bool ok = PQresultStatus(result) == expectedStatus;
    PQclear(result);
    if (!ok)
        throw AppException(QStringLiteral("libpq %1: %2").arg(QLatin1String(sql), QString::fromUtf8(PQerrorMessage(m_conn))));
}

void TLibpqCopyBench::truncate()
{
    exec("truncate bench_rows", PGRES_COMMAND_OK);
}

void TLibpqCopyBench::send(QByteArray &buffer)
{
    if (PQputCopyData(m_conn, buffer.constData(), static_cast<int>(buffer.size())) != 1)
        throw AppException(QStringLiteral("libpq COPY: %1").arg(QString::fromUtf8(PQerrorMessage(m_conn))));
    // Emptied after each successful send, so the next rows start a new chunk.
    buffer.clear();
}

void TLibpqCopyBench::copy(const std::vector<TBenchRow> &rows)
{
    exec("begin", PGRES_COMMAND_OK);
    exec(TBenchTables::copySql().constData(), PGRES_COPY_IN);
    QByteArray buffer;
    buffer.reserve(SendChunk + 1024);
    for (const TBenchRow &row : rows) {
        buffer += QByteArray::number(row.id);
        buffer += '\t';
        appendCopyText(buffer, row.name);
        buffer += '\t';
        buffer += QByteArray::number(row.amount, 'f', 2);
        buffer += '\t';
        buffer += TBenchTables::timestampText(row.created);
        buffer += '\t';
        // A missing note is written as the \N marker, which COPY reads as NULL, not as an empty
        // string.
        if (row.note)
            appendCopyText(buffer, *row.note);
        else
            buffer += "\\N";
        buffer += '\n';
        if (buffer.size() >= SendChunk)
            send(buffer);
    }
    if (!buffer.isEmpty())
        send(buffer);
    if (PQputCopyEnd(m_conn, nullptr) != 1)
        throw AppException(QStringLiteral("libpq COPY end: %1").arg(QString::fromUtf8(PQerrorMessage(m_conn))));
    // The first result after PQputCopyEnd carries the outcome of the whole COPY.
    PGresult *result = PQgetResult(m_conn);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    // All remaining results are drained until nullptr, so the commit can be sent on the same
    // connection.
    while ((result = PQgetResult(m_conn)) != nullptr)
        PQclear(result);
    if (!ok)
        throw AppException(QStringLiteral("libpq COPY: %1").arg(QString::fromUtf8(PQerrorMessage(m_conn))));
    exec("commit", PGRES_COMMAND_OK);
}
