/*
 * Runs single-value queries on one owned TDbQuery. The server version comes from
 * sysibm.sysversions and is cached until the connection changes; row counts wrap the given query
 * in select count(1). FirstValue closes the query before and after each use, so the calls may come
 * in any order once SetConnection has given the query a connection.
 */
#include "db/db2/DB2RecordCounter.h"

#include "app/AppException.h"
#include "db/access/DbQuery.h"

TDB2RecordCounter::TDB2RecordCounter() : m_query(std::make_unique<TDbQuery>()) {}

TDB2RecordCounter::~TDB2RecordCounter() = default;

void TDB2RecordCounter::SetConnection(TDbConnection *connection)
{
    m_query->setConnection(connection);
    // A new connection may reach another server, so the cached version is dropped.
    m_serverVersion.clear();
}

QString TDB2RecordCounter::GetServerVersion()
{
    // An empty cache means unread or unreadable, so a failed read is tried again on the next call.
    if (!m_serverVersion.isEmpty())
        return m_serverVersion;
    try {
        m_serverVersion = FirstValue(QStringLiteral("select VERSIONNUMBER from sysibm.sysversions"));
    } catch (const std::exception &) {
        m_serverVersion.clear();
    }
    return m_serverVersion;
}

bool TDB2RecordCounter::IsVersion6()
{
    // Any version text that starts with '6' counts; an empty version gives false.
    return GetServerVersion().startsWith(QLatin1Char('6'));
}

qint64 TDB2RecordCounter::CountRows(const QString &sql)
{
    qint64 rows = 0;
    // Both a failure and an empty result give 0.
    return TryCountRows(sql, rows) ? rows : 0;
}

bool TDB2RecordCounter::TryCountRows(const QString &sql, qint64 &rows)
{
    try {
        // The query becomes a derived table: "select * from t" turns into "select count(1) from
        // (select * from t)".
        const QString count = FirstValue(QStringLiteral("select count(1) from (") + sql + QLatin1Char(')'));
        bool ok = false;
        const qint64 counted = count.trimmed().toLongLong(&ok);
        if (ok)
            rows = counted;
        // Count text that does not parse returns false and leaves rows as it was.
        return ok;
    } catch (const std::exception &) {
        return false;
    }
}

QString TDB2RecordCounter::FirstValue(const QString &sql)
{
    m_query->close();
    // The counted text is the user's query: a ":" in it is no parameter.
    m_query->setParamCheck(false);
    m_query->setSql(sql);
    // At most the first row is needed, so only one row is fetched.
    m_query->setFetchSize(1);
    try {
        m_query->open();
        // No row gives empty text, not an error.
        const QString value = m_query->eof() ? QString() : m_query->text(0);
        m_query->close();
        return value;
    } catch (...) {
        m_query->close();
        throw;
    }
}
