#pragma once

#include "db/access/DbTimestamp.h"

#include <QString>
#include <optional>
#include <vector>

// One row of the benchmark table:
//   id integer, name varchar(40), amount numeric(12,2), created timestamp, note text NULL
struct TBenchRow
{
    qint32 id = 0;
    QString name;
    double amount = 0;
    TDbTimestamp created;
    std::optional<QString> note;

    // Row number i (0-based) of the generated data: names of 20..40
    // characters, amounts with two decimals, a NULL note in every fourth row.
    static TBenchRow generate(qint64 i);
    static std::vector<TBenchRow> generateAll(qint64 count);
};

// What a reader does with each value: the loops add up the text lengths so
// that no value is skipped by the optimiser, and compare the sums afterwards.
struct TReadChecksum
{
    qint64 rows = 0;
    qint64 textChars = 0;
    qint64 nulls = 0;

    void addText(const QString &text) { textChars += text.size(); }
    void addNull() { ++nulls; }
    friend bool operator==(const TReadChecksum &, const TReadChecksum &) = default;
};
