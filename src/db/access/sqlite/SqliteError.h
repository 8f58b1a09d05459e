#pragma once

#include "db/access/DbException.h"

#include <QString>

struct sqlite3;

// Turns SQLite result codes into DbException: the library's message, the
// extended result code as native code, and an SQLSTATE of the same meaning
// so that callers can treat every driver alike.
class TSqliteError
{
public:
    // The last error of the connection. `context` (may be empty) goes in
    // front of the message: "context CR LF message".
    static DbException fromConnection(sqlite3 *db, int resultCode, const QString &context = QString());
    static DbException fromCode(int resultCode, const QString &message);

    // "23000" for constraint violations, "22001" for values that are too
    // large, "08001" when the file cannot be opened, "HY000" otherwise.
    static QString sqlStateOf(int extendedResultCode);
};
