#pragma once

#include <QString>

class TDbConnection;

// Counts the rows a select statement returns by wrapping it in
// "select count(1) from (...) a". Answers false when the count cannot be
// made (the statement cannot be wrapped, the server refuses); never raises.
bool CountQueryRows(TDbConnection *connection, const QString &sql, qint64 &count);
