/*
 * Builds the benchmark rows from their index alone, so each run and each loop writes the same data
 * and the read checksums can be compared.
 */
#include "BenchRow.h"

TBenchRow TBenchRow::generate(qint64 i)
{
    TBenchRow row;
    // Ids are 1-based: row 0 gets id 1.
    row.id = static_cast<qint32>(i + 1);
    // 20 to 40 characters, so the varchar(40) is really used.
    row.name = QStringLiteral("customer %1 ").arg(i, 8, 10, QLatin1Char('0'))
                   .leftJustified(20 + static_cast<int>(i % 21), QLatin1Char('x'));
    // Example: i = 3 gives 23757 cents, an amount of 237.57. The modulo keeps cents below 10^11,
    // at most 999999999.99, which fits numeric(12,2).
    const qint64 cents = (i * 7919) % 100000000000LL;
    row.amount = static_cast<double>(cents) / 100.0;
    const qint64 seconds = i % (3600LL * 24 * 365);
    row.created.year = 2020 + static_cast<int>(i % 5);
    row.created.month = 1 + static_cast<int>(i % 12);
    // Days stop at 28, so every month gives a valid date.
    row.created.day = 1 + static_cast<int>(i % 28);
    row.created.hour = static_cast<int>(seconds / 3600 % 24);
    row.created.minute = static_cast<int>(seconds / 60 % 60);
    row.created.second = static_cast<int>(seconds % 60);
    // Whole microseconds: PostgreSQL keeps no more.
    row.created.fraction = static_cast<std::uint32_t>(i % 1000000) * 1000;
    // Rows with i divisible by 4 (0, 4, 8, ...) keep an empty optional, the NULL note.
    if (i % 4 != 0)
        row.note = QStringLiteral("note for row %1").arg(i);
    return row;
}

std::vector<TBenchRow> TBenchRow::generateAll(qint64 count)
{
    std::vector<TBenchRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i)
        rows.push_back(generate(i));
    return rows;
}
