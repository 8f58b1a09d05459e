// Dry run speed: the rows/s of reading a source and checking every value
// (TDryRunWriter) against the rows/s of reading it and binding every value
// as the writer does, with nothing checked (the reference, measured in the
// same run). Both over one SQLite source of ROWS rows (argument 1,
// default 200000; argument 2 the rounds, default 7) into the description
// of an SQLite target table, once without keys and once with a primary key and a unique column (and,
// when LB_PG_HOST names a server, as under tests/support/with-servers.sh, of a PostgreSQL table with
// both keys, whose declared types are checked as well); the dry
// run both with every row settled at its Write and with rows held, as a
// run without an error limit has it (key lookups some rows later, rows
// refused for a key handed back in source order). Rates by the wall clock
// and by the processor time the process had, over whole passes one after
// another; then the ratios with the three taking turns over blocks of 1000
// rows, which the machine's other work disturbs far less.
#include "db/access/BuiltinDrivers.h"
#include "db/access/DbConnection.h"
#include "db/access/DbScript.h"
#include "db/postgres/PostgresDBDictionary.h"
#include "db/sqlite/SqliteDBDictionary.h"
#include "engine/DryRunWriter.h"
#include "engine/EngineClassInit.h"
#include "engine/UniDBReader.h"
#include "engine/postgres/PostgresKindClassInit.h"
#include "engine/sqlite/SqliteKindClassInit.h"
#include "schema/DBTableStruct.h"

#include "../support/BenchPostgres.h"
#include "../support/BindOnlyWriter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <cstdio>
#include <vector>

namespace {

using benchsupport::TBindOnlyWriter;

void Exec(TDbConnection &connection, const QString &sql)
{
    TDbScript script(&connection);
    script.setSql(sql);
    script.execute();
}

// The process's processor time: on a machine shared with other work, the
// wall clock also counts the time the others had.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct TRate
{
    double Wall = 0;
    double Cpu = 0;
};

void OpenSource(TDbConnection &source, TUniDBReader &reader)
{
    reader.SetConnection(&source);
    reader.SetItemType(QStringLiteral("Table"));
    reader.SetTableName(QStringLiteral("src"));
    reader.SetSqlText(QStringLiteral("select id, name, amount, born, note from src"));
    reader.SetFetchRows(500);
    reader.Open();
    reader.GotoIndex(1);
}

// One row through the writer as the converter hands it over; counts the
// refused rows, and those refused for a duplicate key that come back a few
// rows later.
void TakeRow(TUniDBReader &reader, TDataWriter &writer, int columns, qint64 &rejected)
{
    try {
        writer.NewRow();
        for (int i = 0; i < columns; ++i)
            writer.TakeValue(i, reader.FilteredValue(i));
        if (!writer.WriteOrRefuse().isNull())
            ++rejected;
    } catch (const std::exception &) {
        ++rejected;
    }
    rejected += writer.TakeRejectedRows().size();
}

// Rows per second (wall clock, processor time) of the whole source through
// the writer; rejected rows are counted too (every fiftieth row is planted
// bad).
TRate RowsPerSecond(TDbConnection &source, TDataWriter &writer, qint64 &rejected)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    TUniDBReader reader;
    OpenSource(source, reader);
    writer.BeforeWork();
    const int columns = reader.GetFieldCount();
    qint64 rows = 0;
    rejected = 0;
    for (; reader.HasNext(); reader.Next()) {
        ++rows;
        TakeRow(reader, writer, columns, rejected);
    }
    writer.AfterWork();
    rejected += writer.TakeRejectedRows().size();
    reader.Close();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {static_cast<double>(rows) / seconds, static_cast<double>(rows) / (CpuSeconds() - cpuStart)};
}

// The writers side by side, each with a reader of its own, taking turns
// over blocks of a thousand rows: whatever else the machine runs slows
// them alike, where whole passes one after another each meet other
// moments. Answers each writer's rows per second over the time of its own
// blocks (opening and closing included).
std::vector<double> InterleavedRowsPerSecond(TDbConnection &source, const std::vector<TDataWriter *> &writers)
{
    constexpr int BlockRows = 1000;
    using TClock = std::chrono::steady_clock;
    const std::size_t count = writers.size();
    std::vector<std::unique_ptr<TUniDBReader>> readers;
    std::vector<double> seconds(count, 0);
    std::vector<qint64> rows(count, 0);
    qint64 rejected = 0;
    for (std::size_t w = 0; w < count; ++w) {
        const auto start = TClock::now();
        readers.push_back(std::make_unique<TUniDBReader>());
        OpenSource(source, *readers.back());
        writers[w]->BeforeWork();
        seconds[w] += std::chrono::duration<double>(TClock::now() - start).count();
    }
    std::vector<bool> done(count, false);
    for (std::size_t left = count; left > 0;) {
        for (std::size_t w = 0; w < count; ++w) {
            if (done[w])
                continue;
            TUniDBReader &reader = *readers[w];
            const auto start = TClock::now();
            const int columns = reader.GetFieldCount();
            for (int i = 0; i < BlockRows && reader.HasNext(); ++i, reader.Next()) {
                ++rows[w];
                TakeRow(reader, *writers[w], columns, rejected);
            }
            if (!reader.HasNext()) {
                writers[w]->AfterWork();
                rejected += writers[w]->TakeRejectedRows().size();
                reader.Close();
                done[w] = true;
                --left;
            }
            seconds[w] += std::chrono::duration<double>(TClock::now() - start).count();
        }
    }
    std::vector<double> rates;
    for (std::size_t w = 0; w < count; ++w)
        rates.push_back(static_cast<double>(rows[w]) / seconds[w]);
    return rates;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

TRate Median(const std::vector<TRate> &rates)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const TRate &rate : rates) {
        wall.push_back(rate.Wall);
        cpu.push_back(rate.Cpu);
    }
    return {Median(wall), Median(cpu)};
}

// The median over the rounds of each round's rate against that round's
// reference.
TRate MedianRatio(const std::vector<TRate> &rates, const std::vector<TRate> &references)
{
    std::vector<TRate> ratios;
    for (std::size_t i = 0; i < rates.size(); ++i)
        ratios.push_back({rates[i].Wall / references[i].Wall, rates[i].Cpu / references[i].Cpu});
    return Median(ratios);
}

// The three ways over the source into the target described, in rounds;
// prints rates and ratios under the label.
void MeasureTarget(TDbConnection &source, TDBTableStruct &target, const QString &label, int rounds)
{
    TBindOnlyWriter bindOnly;
    bindOnly.SetTableStruct(&target);
    TDryRunWriter dryRun;
    dryRun.SetTableStruct(&target);
    TDryRunWriter heldDryRun;
    heldDryRun.SetTableStruct(&target);
    heldDryRun.AllowHeldRows(true);
    qint64 rejectedBound = 0;
    qint64 rejectedChecked = 0;
    qint64 rejectedHeld = 0;
    // Warm the page cache first. Then rounds of the three in turn: each
    // round's ratios compare runs made seconds apart, and the median of
    // the rounds leaves out the rounds this shared machine slowed.
    RowsPerSecond(source, bindOnly, rejectedBound);
    std::vector<TRate> references;
    std::vector<TRate> checkedRates;
    std::vector<TRate> heldRates;
    for (int round = 0; round < rounds; ++round) {
        references.push_back(RowsPerSecond(source, bindOnly, rejectedBound));
        checkedRates.push_back(RowsPerSecond(source, dryRun, rejectedChecked));
        heldRates.push_back(RowsPerSecond(source, heldDryRun, rejectedHeld));
    }
    const TRate reference = Median(references);
    const TRate checked = Median(checkedRates);
    const TRate held = Median(heldRates);
    const TRate checkedRatio = MedianRatio(checkedRates, references);
    const TRate heldRatio = MedianRatio(heldRates, references);
    std::vector<double> interleavedChecked;
    std::vector<double> interleavedHeld;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> rates = InterleavedRowsPerSecond(source, {&bindOnly, &dryRun, &heldDryRun});
        interleavedChecked.push_back(rates[1] / rates[0]);
        interleavedHeld.push_back(rates[2] / rates[0]);
    }
    std::printf("target %s                 wall clock   processor time (medians of %d rounds)\n", qPrintable(label), rounds);
    std::printf("  read + convert (reference)   %10.0f rows/s %10.0f rows/s  rejected %lld\n", reference.Wall,
                reference.Cpu, static_cast<long long>(rejectedBound));
    std::printf("  read + convert + dry run     %10.0f rows/s %10.0f rows/s  rejected %lld\n", checked.Wall,
                checked.Cpu, static_cast<long long>(rejectedChecked));
    std::printf("  the same, rows held          %10.0f rows/s %10.0f rows/s  rejected %lld\n", held.Wall, held.Cpu,
                static_cast<long long>(rejectedHeld));
    std::printf("  dry run / reference          %10.2f        %10.2f\n", checkedRatio.Wall, checkedRatio.Cpu);
    std::printf("  rows held / reference        %10.2f        %10.2f\n", heldRatio.Wall, heldRatio.Cpu);
    std::printf("  the three taking turns over blocks of 1000 rows (medians of %d rounds):\n", rounds);
    std::printf("    dry run / reference        %10.2f\n", Median(interleavedChecked));
    std::printf("    rows held / reference      %10.2f\n", Median(interleavedHeld));
}

// The same against a PostgreSQL table, whose declared types the dry run
// checks too (lengths, precision and scale, dates): a fresh schema on the
// server the LB_PG_* variables name, dropped afterwards. Nothing is
// written to it.
// The target table as the dry run describes it to itself.
void Describe(TDBTableStruct &target, const QString &kind, TDbConnection &connection, TDBDictionary &dictionary,
              const QString &schema, const QString &table)
{
    target.SetDatabase(kind, &connection, &dictionary);
    target.Schema = schema;
    target.Table = table;
    target.LoadType = QStringLiteral("Append");
    target.FillStruct();
}

void MeasurePostgresTarget(TDbConnection &source, int rounds)
{
    TDbConnection server;
    benchsupport::OpenPostgres(server);
    const QString schema = QStringLiteral("lb_dryrun_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    Exec(server, QStringLiteral("create schema %1; create table %1.dst_keys (id int primary key, name varchar(30) not null unique, "
                                "amount numeric(12,2), born date, note varchar(50))")
                     .arg(schema));
    // The schema goes, whatever became of the measure.
    const auto dropSchema = [&] { Exec(server, QStringLiteral("drop schema %1 cascade").arg(schema)); };
    try {
        TPostgresDBDictionary dictionary;
        dictionary.SetConnection(&server);
        TDBTableStruct target;
        Describe(target, QStringLiteral("Postgres"), server, dictionary, schema, QStringLiteral("dst_keys"));
        MeasureTarget(source, target, QStringLiteral("PostgreSQL dst_keys"), rounds);
    } catch (...) {
        dropSchema();
        throw;
    }
    dropSchema();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int rounds = std::max(1, argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 7);
    RegisterBuiltinDrivers();
    RegisterEngineClasses();
    RegisterSqliteKindClasses();
    RegisterPostgresKindClasses();
    QTemporaryDir dir;
    TDbConnection source;
    source.setProviderName(QStringLiteral("SQLite"));
    source.setDatabase(dir.filePath(QStringLiteral("bench.db")));
    source.open();
    Exec(source, QStringLiteral("create table src (id int, name varchar(40), amount varchar(20), born varchar(20), note varchar(60));"
                                "create table dst (id int, name varchar(30) not null, amount numeric(12,2), born date, note varchar(50));"
                                "create table dst_keys (id int primary key, name varchar(30) not null unique, "
                                "amount numeric(12,2), born date, note varchar(50));"
                                "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                "insert into src select i, case when i % 50 = 0 then null else 'name ' || i end, "
                                "i || '.25', '2020-0' || (1 + i % 9) || '-1' || (i % 9), 'a note of row ' || i from n")
                     .arg(rows));
    TSqliteDBDictionary dictionary;
    dictionary.SetConnection(&source);
    std::printf("rows %d\n", rows);
    for (const char *table : {"dst", "dst_keys"}) {
        TDBTableStruct target;
        Describe(target, QStringLiteral("Sqlite"), source, dictionary, QStringLiteral("main"), QString::fromLatin1(table));
        MeasureTarget(source, target, QString::fromLatin1(table), rounds);
    }
    if (benchsupport::HasPostgres())
        MeasurePostgresTarget(source, rounds);
    else
        std::printf("LB_PG_HOST not set: the PostgreSQL target skipped (run under tests/support/with-servers.sh)\n");
    return 0;
}
