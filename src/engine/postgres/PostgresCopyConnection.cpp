/*
 * Wraps one libpq session, opened from the logon details of an existing connection, for plain
 * statements and COPY FROM STDIN bulk loads. Every failure leaves as a DbException through
 * ThrowError, which puts the connection-lost state in place of the server's SQLSTATE whenever the
 * session itself is unusable, so a caller can tell a lost target from a refused statement. Copy
 * streams the data in fixed-size chunks and reads back the server's answer. A refusal of the rows
 * does not throw; it fills a failure record with the message and the line number parsed from the
 * error context.
 */
#include "engine/postgres/PostgresCopyConnection.h"

#include "db/access/DbConnection.h"
#include "db/access/DbException.h"

#include <QRegularExpression>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace {

// SQLSTATE class 08: the session is gone.
const QString ConnectionLostState = QStringLiteral("08006");
// Data goes to PQputCopyData in pieces of this size, so a batch of 3 MiB takes three calls; a
// piece must fit the int that call takes.
constexpr qsizetype CopyChunkBytes = 1 << 20;

// Lets a unique_ptr own a PGresult so that every exit path, a throw included, clears it.
struct TResultFree
{
    void operator()(PGresult *result) const { PQclear(result); }
};
using TResult = std::unique_ptr<PGresult, TResultFree>;

// Empty when there is no result or the field is absent, since both give a null pointer.
QString ErrorField(const PGresult *result, int field)
{
    return QString::fromUtf8(result ? PQresultErrorField(result, field) : nullptr);
}

int FailedCopyLine(const PGresult *result)
{
    static const QRegularExpression line(QStringLiteral("^COPY .*, line (\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(ErrorField(result, PG_DIAG_CONTEXT));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

TPostgresCopyConnection::TPostgresCopyConnection(const TDbConnection &like)
{
    // These arrays must outlive PQconnectdbParams, because the value pointers point into them.
    const QByteArray host = like.server().toUtf8();
    const QByteArray port = like.port() > 0 ? QByteArray::number(like.port()) : QByteArray();
    const QByteArray database = like.database().toUtf8();
    const QByteArray user = like.username().toUtf8();
    const QByteArray password = like.password().toUtf8();
    std::vector<const char *> keys;
    std::vector<const char *> values;
    // Empty settings are left out, so libpq uses its own defaults for them; a port of 0 or less
    // counts as empty.
    const auto add = [&](const char *key, const QByteArray &value) {
        if (!value.isEmpty()) {
            keys.push_back(key);
            values.push_back(value.constData());
        }
    };
    add("host", host);
    add("port", port);
    add("dbname", database);
    add("user", user);
    add("password", password);
    // Static so that their data stays valid; the UTF8 client encoding matches the toUtf8 text of
    // the COPY lines.
    static const QByteArray encoding("UTF8");
    static const QByteArray application("lumenbridge bulk load");
    add("client_encoding", encoding);
    add("application_name", application);
    // libpq reads both arrays up to the first null key.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The last argument, 0, keeps dbname from being read as a whole connection string.
    m_conn = PQconnectdbParams(keys.data(), values.data(), 0);
    // PQconnectdbParams hands back a connection object even when logon fails, so its status
    // decides; a failed logon throws with the connection-lost state.
    if (Broken())
        ThrowError(QStringLiteral("Logon for the bulk load failed"), QString::fromUtf8(PQerrorMessage(m_conn)),
                   ConnectionLostState);
}

TPostgresCopyConnection::~TPostgresCopyConnection()
{
    PQfinish(m_conn);
}

bool TPostgresCopyConnection::Broken() const
{
    return !m_conn || PQstatus(m_conn) != CONNECTION_OK;
}

void TPostgresCopyConnection::ThrowError(const QString &context, const QString &message, const QString &sqlState) const
{
    // A dead session overrides whatever state the server gave, so a lost connection always reads
    // as lost.
    const QString state = Broken() ? ConnectionLostState : sqlState;
    throw DbException(context + QStringLiteral(": ") + message.trimmed(), state);
}

void TPostgresCopyConnection::Exec(const char *sql)
{
    // A statement that returns rows counts as success too; its rows are dropped with the result.
    const TResult result(PQexec(m_conn, sql));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        ThrowError(QString::fromUtf8(sql), QString::fromUtf8(PQerrorMessage(m_conn)),
                   ErrorField(result.get(), PG_DIAG_SQLSTATE));
}

QString TPostgresCopyConnection::Scalar(const char *sql)
{
    const TResult result(PQexec(m_conn, sql));
    // An empty result set is an error as well, so the value read below always exists.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) < 1)
        ThrowError(QString::fromUtf8(sql), QString::fromUtf8(PQerrorMessage(m_conn)),
                   ErrorField(result.get(), PG_DIAG_SQLSTATE));
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

bool TPostgresCopyConnection::Copy(const QByteArray &copySql, const QByteArray &data, TCopyFailure &failure)
{
    // The statement must put the session into copy-in state before any data is sent.
    const TResult start(PQexec(m_conn, copySql.constData()));
    if (PQresultStatus(start.get()) != PGRES_COPY_IN)
        ThrowError(QString::fromUtf8(copySql), QString::fromUtf8(PQerrorMessage(m_conn)),
                   ErrorField(start.get(), PG_DIAG_SQLSTATE));
    for (qsizetype offset = 0; offset < data.size(); offset += CopyChunkBytes) {
        const int bytes = static_cast<int>(std::min(CopyChunkBytes, data.size() - offset));
        // A failed send stops the sending; PQputCopyEnd and the result loop below then report the
        // cause.
        if (PQputCopyData(m_conn, data.constData() + offset, bytes) != 1)
            break; // the result below says why
    }
    // Ending the copy makes the server check the rows and answer.
    PQputCopyEnd(m_conn, nullptr);
    bool copied = false;
    bool answered = false;
    QString message;
    QString state;
    // Only the first result decides, but the loop drains every result until null so that the
    // session is ready for its next command.
    while (PGresult *raw = PQgetResult(m_conn)) {
        const TResult result(raw);
        if (answered)
            continue;
        answered = true;
        copied = PQresultStatus(raw) == PGRES_COMMAND_OK;
        if (!copied) {
            message = QString::fromUtf8(PQresultErrorMessage(raw)).trimmed();
            state = ErrorField(raw, PG_DIAG_SQLSTATE);
            failure.Line = FailedCopyLine(raw);
        }
    }
    // A dead session, or no answer at all, is a lost connection, not a refused set of rows.
    if (Broken() || !answered)
        ThrowError(QStringLiteral("COPY"), message.isEmpty() ? QString::fromUtf8(PQerrorMessage(m_conn)) : message,
                   ConnectionLostState);
    if (!copied)
        failure.Message = message;
    return copied;
}
