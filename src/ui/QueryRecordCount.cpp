/*
 * Counts a statement's rows by running it inside select count(1) from (...) a, after trailing
 * semicolons and spaces are cut so they do not end up inside the parentheses. An exception or a
 * non-numeric answer gives false and leaves count unchanged.
 */
#include "ui/QueryRecordCount.h"

#include "db/access/DbQuery.h"

bool CountQueryRows(TDbConnection *connection, const QString &sql, qint64 &count)
{
    QString inner = sql.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    try {
        TDbQuery counter(connection);
        counter.setParamCheck(false);
        // A line comment at the end would swallow the closing parenthesis.
        counter.setSql(QStringLiteral("select count(1) from (") + inner + QStringLiteral("\n) a"));
        counter.open();
        bool ok = false;
        const qint64 rows = counter.eof() ? 0 : counter.text(0).trimmed().toLongLong(&ok);
        counter.close();
        if (!ok)
            return false;
        count = rows;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
