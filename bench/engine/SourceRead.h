#pragma once

#include <QString>

#include <QtGlobal>

class TDbConnection;
class TUniDBReader;

// The read side alone, to show where the time of a copy goes. Both return
// the rows read and a sum over every value, so that none is skipped.
class TSourceRead
{
public:
    struct TResult
    {
        qint64 rows = 0;
        qint64 checksum = 0;
    };

    // The engine's reader: every value as the text the row loop hands to
    // the writer.
    // sql: another statement than "select * from src".
    static TResult throughReader(TDbConnection &source, int fetchRows, const QString &sql = QString());
    // The PostgreSQL kind's reader: a server-side cursor on a connection of
    // its own.
    static TResult throughPostgresReader(TDbConnection &source, int fetchRows, const QString &sql);
    // TDbQuery with the typed accessors the reference copy uses.
    static TResult throughQuery(TDbConnection &source, int fetchRows);

private:
    static TResult readAll(TUniDBReader &reader, TDbConnection &source, int fetchRows, const QString &sql);
};
