/*
 * Supplies the SQL texts that every loop uses, so all of them work on the same bench_rows table.
 * The positional insert, the named insert and the COPY column list all follow the order id, name,
 * amount, created, note, and the bind indices and field order in the loops rely on it.
 */
#include "BenchTables.h"

#include <cstdio>

QByteArray TBenchTables::dropSql()
{
    return "drop table if exists bench_rows";
}

QByteArray TBenchTables::createSql(TDialect dialect)
{
    // Only the type of the created column depends on the dialect.
    const QByteArray timestampType = dialect == PostgreSQL ? "timestamp(6)" : "timestamp";
    return "create table bench_rows (id integer, name varchar(40), amount numeric(12,2), created "
           + timestampType + ", note text)";
}

QByteArray TBenchTables::insertSql()
{
    return "insert into bench_rows (id, name, amount, created, note) values (?, ?, ?, ?, ?)";
}

QByteArray TBenchTables::namedInsertSql()
{
    return "insert into bench_rows (id, name, amount, created, note) values (:id, :name, :amount, :created, :note)";
}

QByteArray TBenchTables::selectSql()
{
    return "select id, name, amount, created, note from bench_rows";
}

QByteArray TBenchTables::countSql()
{
    return "select count(*) from bench_rows";
}

QByteArray TBenchTables::copySql()
{
    return "copy bench_rows (id, name, amount, created, note) from stdin";
}

QByteArray TBenchTables::timestampText(const TDbTimestamp &value)
{
    char text[40];
    // The fraction is divided by 1000 and printed as six digits: 5000 gives .000005. The whole
    // text is 26 characters, so the 40-byte buffer leaves room.
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%06u", value.year, value.month,
                                     value.day, value.hour, value.minute, value.second, value.fraction / 1000);
    return QByteArray(text, length);
}
