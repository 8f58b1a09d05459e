#pragma once

#include "db/access/DbTimestamp.h"

#include <QByteArray>
#include <cstddef>

// The SQL texts of the benchmark table, shared by every loop.
class TBenchTables
{
public:
    enum TDialect { SQLite, PostgreSQL };

    // Rows per transaction in every insert loop, as the writer commits.
    static constexpr std::size_t CommitEvery = 1000;

    static QByteArray dropSql();
    static QByteArray createSql(TDialect dialect);
    static QByteArray insertSql();      // ? markers
    static QByteArray namedInsertSql(); // :name parameters, for the layer
    static QByteArray selectSql();
    static QByteArray countSql();
    static QByteArray copySql();

    // "yyyy-mm-dd hh:mm:ss.ffffff", how the raw SQLite loop stores a timestamp.
    static QByteArray timestampText(const TDbTimestamp &value);
};
