/*
 * Runs the benchmark loops through the access layer on one connection, which the constructor opens
 * and every method then shares. The insert loops keep a transaction open and restart it after each
 * commit through commitAndGoOn; table setup and reads use plain queries. read returns a
 * TReadChecksum built from the same values as the raw loops, so their sums can be compared.
 * countRows lets the caller check how many rows an insert loop left.
 */
#include "LayerBench.h"

#include "app/AppException.h"
#include "db/access/DbQuery.h"

TLayerBench::TLayerBench(std::unique_ptr<TDbConnection> connection) : m_connection(std::move(connection))
{
    m_connection->open();
}

void TLayerBench::run(const QString &sql)
{
    // One query per statement, executed and then dropped; it is used only for the table DDL.
    TDbQuery query(m_connection.get());
    query.setSql(sql);
    query.execute();
}

void TLayerBench::commitAndGoOn()
{
    // A new transaction starts right after each commit, so the rows that follow stay inside a
    // transaction.
    m_connection->commit();
    m_connection->startTransaction();
}

void TLayerBench::recreateTable(TBenchTables::TDialect dialect)
{
    run(QString::fromLatin1(TBenchTables::dropSql()));
    run(QString::fromLatin1(TBenchTables::createSql(dialect)));
}

void TLayerBench::insertRowByRow(const std::vector<TBenchRow> &rows)
{
    TDbQuery insert(m_connection.get());
    insert.setSql(QString::fromLatin1(TBenchTables::namedInsertSql()));
    insert.prepare();
    // The parameters are looked up by name once, after prepare. The references are reused for
    // every row, and only their values change.
    TDbParam &id = insert.paramByName(QStringLiteral("id"));
    TDbParam &name = insert.paramByName(QStringLiteral("name"));
    TDbParam &amount = insert.paramByName(QStringLiteral("amount"));
    TDbParam &created = insert.paramByName(QStringLiteral("created"));
    TDbParam &note = insert.paramByName(QStringLiteral("note"));
    m_connection->startTransaction();
    std::size_t inTransaction = 0;
    for (const TBenchRow &row : rows) {
        id.setInt32(row.id);
        name.setWideText(row.name);
        amount.setDouble(row.amount);
        created.setTimestamp(row.created, ftTimeStamp);
        // A missing note is bound as NULL with an explicit wide memo type.
        if (row.note)
            note.setWideText(*row.note);
        else
            note.setNull(ftWideMemo);
        insert.execute();
        if (++inTransaction == TBenchTables::CommitEvery) {
            commitAndGoOn();
            inTransaction = 0;
        }
    }
    // Commits the rest: with 2500 rows the loop committed at 1000 and 2000, and this commit writes
    // the last 500.
    m_connection->commit();
}

void TLayerBench::insertArrays(const std::vector<TBenchRow> &rows, int arraySize)
{
    TDbQuery insert(m_connection.get());
    insert.setSql(QString::fromLatin1(TBenchTables::namedInsertSql()));
    insert.prepare();
    TDbParamArray values(5, arraySize);
    // The note column gets its type up front, because setNull on the array takes no type.
    values.setColumnType(4, ftWideMemo);
    m_connection->startTransaction();
    for (std::size_t first = 0; first < rows.size(); first += static_cast<std::size_t>(arraySize)) {
        const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(arraySize), rows.size() - first));
        // Only the last batch can be shorter: 2500 rows at arraySize 1000 run batches of 1000,
        // 1000 and 500, and the array is resized only once.
        if (count != values.rowCount())
            values.resize(count);
        for (int i = 0; i < count; ++i) {
            const TBenchRow &row = rows[first + static_cast<std::size_t>(i)];
            values.setInt32(i, 0, row.id);
            values.setWideText(i, 1, row.name);
            values.setDouble(i, 2, row.amount);
            values.setTimestamp(i, 3, row.created, ftTimeStamp);
            if (row.note)
                values.setWideText(i, 4, *row.note);
            else
                values.setNull(i, 4);
        }
        const TDbArrayResult result = insert.executeArray(values);
        // A partly written array stops the loop. The reported index is the row's position in the
        // whole input: first plus its index in the batch.
        if (!result.allWritten())
            throw AppException(QStringLiteral("row %1 of an array failed: %2")
                                   .arg(first + static_cast<std::size_t>(result.firstFailedRow()))
                                   .arg(result.errors[static_cast<std::size_t>(result.firstFailedRow())]));
        // Each array is committed on its own, so here the commit interval is arraySize rather than
        // CommitEvery.
        commitAndGoOn();
    }
    m_connection->commit();
}

TReadChecksum TLayerBench::read(int fetchSize)
{
    TDbQuery select(m_connection.get());
    select.setSql(QString::fromLatin1(TBenchTables::selectSql()));
    select.setFetchSize(fetchSize);
    select.open();
    TReadChecksum sum;
    for (; !select.eof(); select.next()) {
        ++sum.rows;
        // The first four columns (id, name, amount, created) are all read as text, so the number
        // and timestamp conversion is part of the measured cost.
        for (int column = 0; column < 4; ++column)
            sum.addText(select.text(column));
        if (select.isNull(4))
            sum.addNull();
        else
            sum.addText(select.text(4));
    }
    return sum;
}

qint64 TLayerBench::countRows()
{
    TDbQuery count(m_connection.get());
    count.setSql(QString::fromLatin1(TBenchTables::countSql()));
    count.open();
    return count.toInt64(0);
}
