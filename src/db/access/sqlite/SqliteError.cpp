/*
 * Builds DbException values from SQLite result codes, pairing a message and a native code with an
 * SQLSTATE picked from the primary code.
 */
#include "db/access/sqlite/SqliteError.h"

#include <sqlite3.h>

DbException TSqliteError::fromConnection(sqlite3 *db, int resultCode, const QString &context)
{
    // With a connection, the native code is the connection's latest extended code rather than
    // resultCode itself; without one, resultCode is used.
    const int extended = db ? sqlite3_extended_errcode(db) : resultCode;
    // The connection's message belongs to its last call; a code reported
    // without a matching message (e.g. by sqlite3_open) falls back to the
    // generic text of the code.
    QString message = db && (sqlite3_errcode(db) & 0xff) == (resultCode & 0xff)
        ? QString::fromUtf8(sqlite3_errmsg(db))
        : QString::fromUtf8(sqlite3_errstr(resultCode));
    if (!context.isEmpty())
        message = context + QStringLiteral("\r\n") + message;
    return DbException(message, sqlStateOf(extended), extended);
}

DbException TSqliteError::fromCode(int resultCode, const QString &message)
{
    return DbException(message, sqlStateOf(resultCode), resultCode);
}

QString TSqliteError::sqlStateOf(int extendedResultCode)
{
    // Only the low byte, the primary result code, is compared. So every extended code maps with
    // its family, and SQLITE_CONSTRAINT_UNIQUE gives 23000 like SQLITE_CONSTRAINT.
    switch (extendedResultCode & 0xff) {
    case SQLITE_CONSTRAINT: return QStringLiteral("23000");
    case SQLITE_TOOBIG: return QStringLiteral("22001");
    case SQLITE_MISMATCH: return QStringLiteral("22018");
    case SQLITE_RANGE: return QStringLiteral("07009");
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB: return QStringLiteral("08001");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("HYT00");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("42000");
    case SQLITE_NOMEM: return QStringLiteral("HY001");
    case SQLITE_INTERRUPT: return QStringLiteral("HY008");
    default: return QStringLiteral("HY000");
    }
}
