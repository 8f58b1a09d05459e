#pragma once

#include <QString>

// Turns "insert into t (a, b) values (?, ?)" into one statement that inserts
// many rows: "... values (?, ?), (?, ?), ...". For drivers whose parameter
// arrays still run the statement once per row on the server (psqlODBC), one
// multi-row statement moves the same rows several times faster, and it
// succeeds or fails as a whole like the driver's own batch.
class TOdbcMultiRowInsert
{
public:
    // The statement for `rows` rows, or an empty text when the SQL is not a
    // single-group INSERT ... VALUES whose markers all sit in that group.
    static QString expand(const QString &sql, int markers, int rows);
    // The most rows one statement may carry with this many markers each.
    static int maxRows(int markers);
};
