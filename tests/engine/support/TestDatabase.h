/*
 * Helpers that run statements and read results on a connection the test opened itself, so checks
 * do not pass through the reader or writer under test. Rows turns each result row into one text,
 * and Count builds on Rows.
 */
#pragma once

#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "db/access/DbScript.h"

#include <QStringList>

// Statements and reads on a test connection, outside the code under test.
namespace enginetest {

inline void Exec(TDbConnection &connection, const QString &sql)
{
    TDbScript script(&connection);
    script.setSql(sql);
    script.execute();
}

// Every row as "v1|v2|..."; NULL reads "<null>".
inline QStringList Rows(TDbConnection &connection, const QString &sql)
{
    TDbQuery query(&connection);
    query.setParamCheck(false);
    query.setSql(sql);
    query.open();
    QStringList rows;
    for (; !query.eof(); query.next()) {
        QStringList values;
        for (int i = 0; i < query.fieldCount(); ++i)
            values << (query.isNull(i) ? QStringLiteral("<null>") : query.text(i));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The count(*) query has one column, so the first row is the count itself; if no row came back,
// value(0) is an empty text and converts to 0.
inline qint64 Count(TDbConnection &connection, const QString &table)
{
    return Rows(connection, QStringLiteral("select count(*) from ") + table).value(0).toLongLong();
}

inline void OpenSqlite(TDbConnection &connection, const QString &file)
{
    connection.setProviderName(QStringLiteral("SQLite"));
    connection.setDatabase(file);
    connection.open();
}

} // namespace enginetest
