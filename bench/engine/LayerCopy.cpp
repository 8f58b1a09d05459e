/*
 * Copies the source table into the target through the access layer alone. run opens a select on
 * the source with the given fetch size and prepares a named-parameter insert on the target's
 * connection, then copyRows moves every row. If anything throws, run rolls back only the open
 * transaction and rethrows, so batches already committed stay in the target.
 */
#include "LayerCopy.h"

#include "BenchTarget.h"
#include "SourceTable.h"

#include "app/AppException.h"
#include "db/access/DbQuery.h"

void TLayerCopy::run(TDbConnection &source, TBenchTarget &target, int fetchRows)
{
    TDbQuery select(&source);
    select.setSql(TSourceTable::selectSql());
    select.setFetchSize(fetchRows);
    select.open();

    TDbConnection &connection = target.connection();
    TDbQuery insert(&connection);
    insert.setSql(QStringLiteral("insert into ") + target.qualifiedTable()
                  + QStringLiteral(" (id, name, amount, created, day, note) "
                                   "values (:id, :name, :amount, :created, :day, :note)"));
    insert.prepare();

    connection.startTransaction();
    try {
        copyRows(select, insert);
    } catch (...) {
        connection.rollback();
        throw;
    }
}

void TLayerCopy::copyRows(TDbQuery &select, TDbQuery &insert)
{
    TDbConnection &connection = *insert.connection();
    // Parameters are taken by position once, so their order must match the column list in the
    // insert text.
    TDbParam &id = insert.param(0);
    TDbParam &name = insert.param(1);
    TDbParam &amount = insert.param(2);
    TDbParam &created = insert.param(3);
    TDbParam &day = insert.param(4);
    TDbParam &note = insert.param(5);
    int inTransaction = 0;
    for (; !select.eof(); select.next()) {
        id.setInt32(select.toInt32(0));
        name.setText(select.text(1));
        amount.setDouble(select.toDouble(2));
        created.setTimestamp(select.toTimestamp(3), ftTimeStamp);
        // The day arrives as text. A value that is no ISO date stops the whole copy, because the
        // throw reaches the rollback in run.
        const QDate date = QDate::fromString(select.text(4), Qt::ISODate);
        if (!date.isValid())
            throw AppException(QStringLiteral("not a date: ") + select.text(4));
        day.setTimestamp(TDbTimestamp::fromDate(date), ftDate);
        if (select.isNull(5))
            note.setNull(ftMemo);
        else
            note.setText(select.text(5));
        insert.execute();
        // With 2500 rows there are commits after rows 1000 and 2000, and the closing commit below
        // takes the last 500.
        if (++inTransaction == CommitEvery) {
            connection.commit();
            connection.startTransaction();
            inTransaction = 0;
        }
    }
    connection.commit();
}
