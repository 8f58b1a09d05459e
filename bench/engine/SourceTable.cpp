/*
 * Builds the benchmark's source table. create drops and recreates it, then inserts rowCount
 * generated rows through one prepared statement inside a single transaction. Each value depends
 * only on the row index, so two runs with the same count yield the same data. selectSql reads the
 * whole table back by its constant name.
 */
#include "SourceTable.h"

#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "db/access/DbTimestamp.h"

#include <QDate>

namespace {

void Run(TDbConnection &connection, const QString &sql)
{
    TDbQuery query(&connection);
    query.setSql(sql);
    query.execute();
}

QString NameOf(qint64 i)
{
    // 20 to 40 characters, so the varchar(40) is really used.
    return QStringLiteral("customer %1 ").arg(i, 8, 10, QLatin1Char('0'))
        .leftJustified(20 + static_cast<int>(i % 21), QLatin1Char('x'));
}

TDbTimestamp CreatedOf(qint64 i)
{
    // Row 3661 gives 2021, month 2, day 22, 01:01:01 and a fraction of 661000000. The day stops at
    // 28, so every month is valid.
    const qint64 seconds = i % (3600LL * 24);
    TDbTimestamp value;
    value.year = 2020 + static_cast<int>(i % 5);
    value.month = 1 + static_cast<int>(i % 12);
    value.day = 1 + static_cast<int>(i % 28);
    value.hour = static_cast<int>(seconds / 3600);
    value.minute = static_cast<int>(seconds / 60 % 60);
    value.second = static_cast<int>(seconds % 60);
    value.fraction = static_cast<std::uint32_t>(i % 1000) * 1000000; // whole milliseconds
    return value;
}

QString DayTextOf(qint64 i)
{
    // Dates start at 2000-01-01 and repeat every 10000 rows; row 0 gives "2000-01-01".
    return QDate(2000, 1, 1).addDays(i % 10000).toString(Qt::ISODate);
}

QString NoteOf(qint64 i)
{
    const QString words = QStringLiteral("remark %1 on the order of customer %2; ").arg(i).arg(i % 9973);
    // The sentence is repeated eight times, then cut to between 180 and 220 characters.
    return words.repeated(8).left(180 + static_cast<int>(i % 41));
}

} // namespace

QString TSourceTable::selectSql()
{
    return QStringLiteral("select * from ") + QLatin1String(Name);
}

void TSourceTable::create(TDbConnection &connection, qint64 rowCount)
{
    Run(connection, QStringLiteral("drop table if exists src"));
    Run(connection, QStringLiteral("create table src (id integer, name varchar(40), amount numeric(12,2), "
                                   "created timestamp, day_text varchar(10), note text)"));
    TDbQuery insert(&connection);
    insert.setSql(QStringLiteral("insert into src (id, name, amount, created, day_text, note) "
                                 "values (:id, :name, :amount, :created, :day_text, :note)"));
    insert.prepare();
    TDbParam &id = insert.param(0);
    TDbParam &name = insert.param(1);
    TDbParam &amount = insert.param(2);
    TDbParam &created = insert.param(3);
    TDbParam &dayText = insert.param(4);
    TDbParam &note = insert.param(5);
    connection.startTransaction();
    for (qint64 i = 0; i < rowCount; ++i) {
        // The stored id is i + 1, while every generator takes the 0-based i.
        id.setInt32(static_cast<qint32>(i + 1));
        name.setText(NameOf(i));
        // Row 1 gets 7919 / 100 = 79.19.
        amount.setDouble(static_cast<double>((i * 7919) % 100000000000LL) / 100.0);
        created.setTimestamp(CreatedOf(i), ftTimeStamp);
        dayText.setText(DayTextOf(i));
        // Row 0 and every 7th row after it get a NULL note, so 1,000,000 rows hold 142,858 NULLs.
        if (i % NullNoteEvery == 0)
            note.setNull(ftMemo);
        else
            note.setText(NoteOf(i));
        insert.execute();
    }
    // One commit for all rows, so a failure part way leaves the transaction open with nothing
    // committed.
    connection.commit();
}
