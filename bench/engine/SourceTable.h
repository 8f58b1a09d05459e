#pragma once

#include <QString>

class TDbConnection;

// The source of every copy: a SQLite table "src" of
//   id integer, name varchar(40), amount numeric(12,2), created timestamp,
//   day_text varchar(10) (a date kept as text), note text (NULL every 7th row)
// filled with generated rows in one transaction.
class TSourceTable
{
public:
    static constexpr const char *Name = "src";
    static constexpr int ColumnCount = 6;
    static constexpr int NullNoteEvery = 7;

    static void create(TDbConnection &connection, qint64 rowCount);
    static QString selectSql();
};
