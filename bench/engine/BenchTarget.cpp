/*
 * Opens the target database and keeps the single table each engine copy writes into. On SQLite it
 * is a file; on PostgreSQL openPostgres adds a schema of its own with a random name, so concurrent
 * runs never share a table. recreateTable empties the target before each way, the two counts check
 * what a copy left, and the destructor rolls back any open transaction and then drops either the
 * table or, on PostgreSQL, the whole schema.
 */
#include "BenchTarget.h"

#include "../support/BenchPostgres.h"

#include "db/access/DbQuery.h"

#include <QUuid>
#include <cstdio>

std::unique_ptr<TBenchTarget> TBenchTarget::openSqlite(const QString &file)
{
    std::unique_ptr<TBenchTarget> target(new TBenchTarget);
    target->m_connection.setProviderName(QStringLiteral("SQLite"));
    target->m_connection.setDatabase(file);
    target->m_connection.open();
    return target;
}

std::unique_ptr<TBenchTarget> TBenchTarget::openPostgres()
{
    if (!benchsupport::HasPostgres())
        return nullptr;
    std::unique_ptr<TBenchTarget> target(new TBenchTarget);
    benchsupport::OpenPostgres(target->m_connection);
    const QString schema = QStringLiteral("lb_bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    target->run(QStringLiteral("create schema ") + schema);
    // Set only now: the destructor drops the schema once it exists.
    target->m_schema = schema;
    return target;
}

TBenchTarget::~TBenchTarget()
{
    // A target whose connection never opened has nothing to roll back or drop.
    if (!m_connection.connected())
        return;
    try {
        if (m_connection.inTransaction())
            m_connection.rollback();
        // An empty schema means SQLite: only the table goes and the file itself stays.
        if (m_schema.isEmpty())
            run(QStringLiteral("drop table if exists ") + table());
        else
            run(QStringLiteral("drop schema if exists %1 cascade").arg(m_schema));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "cleanup of the target failed: %s\n", error.what());
    }
}

QString TBenchTarget::qualifiedTable() const
{
    return m_schema.isEmpty() ? table() : m_schema + QLatin1Char('.') + table();
}

void TBenchTarget::run(const QString &sql)
{
    TDbQuery query(&m_connection);
    query.setParamCheck(false);
    query.setSql(sql);
    query.execute();
}

void TBenchTarget::recreateTable()
{
    run(QStringLiteral("drop table if exists ") + qualifiedTable());
    // Every way starts from an empty SQLite file: the pages a dropped table
    // left behind would otherwise be reused by the ways that come later.
    if (kind() == QLatin1String("SQLite"))
        run(QStringLiteral("vacuum"));
    run(QStringLiteral("create table ") + qualifiedTable()
        + QStringLiteral(" (id integer, name varchar(40), amount numeric(12,2), created timestamp, day date, "
                         "note text)"));
}

qint64 TBenchTarget::countRows()
{
    TDbQuery count(&m_connection);
    count.setSql(QStringLiteral("select count(*) from ") + qualifiedTable());
    count.open();
    // The count is the first column of the single row the query answers.
    return count.toInt64(0);
}

qint64 TBenchTarget::countNullNotes()
{
    TDbQuery count(&m_connection);
    count.setSql(QStringLiteral("select count(*) from ") + qualifiedTable() + QStringLiteral(" where note is null"));
    count.open();
    return count.toInt64(0);
}
