#pragma once

#include <QString>

// The floor for SQLite into SQLite: the source rows read with sqlite3 and
// inserted with one prepared statement, each value bound as it was read,
// a commit every 1000 rows. No conversion rules, no error handling beyond
// stopping: what the engine does on top of this is its cost.
class TRawSqliteCopy
{
public:
    // Copies "select * from src" of sourceFile into the bench table of
    // targetFile (which must exist and be empty); answers the rows copied.
    static qint64 run(const QString &sourceFile, const QString &targetFile, const QString &targetTable);
};
