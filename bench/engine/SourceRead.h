#pragma once

#include <QString>

#include <QtGlobal>

class TDbConnection;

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
    // TDbQuery with the typed accessors the reference copy uses.
    static TResult throughQuery(TDbConnection &source, int fetchRows);
};
