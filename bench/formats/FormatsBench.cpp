// Throughput of the per-value hot path: number normalisation and date
// parsing, 1,000,000 values per run. Reports values per second
// ("items_per_second").
#include "formats/NumberFormatParser.h"
#include "formats/DateFormatDetector.h"
#include "formats/db2/DB2DateFormatParser.h"
#include "formats/oracle/OracleDateFormatParser.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Each timed iteration makes this many calls, and SetItemsProcessed multiplies the iteration count
// by it, so items_per_second counts values rather than iterations.
constexpr int ValuesPerRun = 1000000;

// A column's worth of distinct texts, cycled through.
QStringList Cycle(const QStringList &samples, int count = 1024)
{
    // Value i is sample i % samples.size() followed by the digit i % 10: with four samples, i = 13
    // gives sample 1 followed by "3". The samples must not be empty, and count must stay at least
    // 1024 because callers pick values with i & 1023.
    QStringList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values << samples.at(i % samples.size()) + QString::number(i % 10);
    return values;
}

void RunNumbers(benchmark::State &state, const QStringList &samples, const QString &mode)
{
    const TNumberFormatParser parser{QChar('.')};
    const QStringList values = Cycle(samples);
    // The format is detected once, from the first value, and reused for every call, so only
    // NormalizeNumber is timed.
    const TNumberFormat format = parser.DetectNumberFormat(values.first());
    for (auto _ : state) {
        // i & 1023 equals i % 1024, cycling through the 1024 prepared values without a division.
        for (int i = 0; i < ValuesPerRun; ++i)
            benchmark::DoNotOptimize(parser.NormalizeNumber(values.at(i & 1023), format, mode));
    }
    state.SetItemsProcessed(state.iterations() * ValuesPerRun);
}

void BM_NormalizeNumber_Plain(benchmark::State &state)
{
    RunNumbers(state, {"12345.6", "-42.0", "7", "3.1415"}, QStringLiteral("DB"));
}

void BM_NormalizeNumber_Grouped(benchmark::State &state)
{
    RunNumbers(state, {"1,234,567.8", "12,345.6", "9,999.0"}, QStringLiteral("DB"));
}

void BM_NormalizeNumber_CommaDecimal(benchmark::State &state)
{
    // The first value here is "1.234,5" followed by "0", and the format used for the whole run is
    // detected from it.
    RunNumbers(state, {"1.234,5", "0,12", "99,9"}, QStringLiteral("SQL"));
}

void BM_DetectNumberFormat(benchmark::State &state)
{
    const TNumberFormatParser parser{QChar('.')};
    // The samples are of different kinds, so successive calls do not all see the same kind of
    // text.
    const QStringList values = Cycle({"1,234.5", "12,5", "Yes", "1A", "$12", "NumberInt(5)", "42"});
    for (auto _ : state) {
        for (int i = 0; i < ValuesPerRun; ++i)
            benchmark::DoNotOptimize(parser.DetectNumberFormat(values.at(i & 1023)));
    }
    state.SetItemsProcessed(state.iterations() * ValuesPerRun);
}

template <class TParser>
void RunParseValue(benchmark::State &state, const QStringList &samples, const QString &chosen)
{
    // TParser needs a default constructor and a ParseValue taking the text and the chosen format.
    TParser parser;
    const QStringList values = Cycle(samples);
    for (auto _ : state) {
        for (int i = 0; i < ValuesPerRun; ++i)
            benchmark::DoNotOptimize(parser.ParseValue(values.at(i & 1023), chosen));
    }
    state.SetItemsProcessed(state.iterations() * ValuesPerRun);
}

// A chosen format: the common case of a mapped date column.
void BM_ParseValue_Oracle_ChosenFormat(benchmark::State &state)
{
    // Cycle completes each sample with a digit: i = 0 gives "2020-01-05 10:20:30", and i = 3 gives
    // "1999-12-31 23:59:53".
    RunParseValue<TOracleDateFormatParser>(state, {"2020-01-05 10:20:3", "1999-12-31 23:59:5"},
                                           QStringLiteral("YYYY-MM-DD HH24:MI:SS"));
}

void BM_ParseValue_DB2_IsoWithZone(benchmark::State &state)
{
    RunParseValue<TDB2DateFormatParser>(state, {"2020-01-05T10:20:30+05:0", "2021-06-30T23:59:59-01:0"},
                                        QStringLiteral("YYYY-MM-DDTHH24:MI:SSTZR"));
}

void BM_ParseValue_Oracle_ExcelDateTime(benchmark::State &state)
{
    // For example, i = 0 gives "45000.0" and i = 1 gives "43831.21".
    RunParseValue<TOracleDateFormatParser>(state, {"45000.", "43831.2"}, QStringLiteral("EXCEL DATETIME"));
}

// Detection of every value: the worst case of the detection table.
void BM_ParseValue_Oracle_DetectPerRecord(benchmark::State &state)
{
    RunParseValue<TOracleDateFormatParser>(
        state, {"2020-01-05 10:20:3", "05/06/202", "JAN 05, 202", "2020-01-05T10:20:30.12", "4000", "not a date "},
        QStringLiteral("detect per record"));
}

void BM_DetectFormat_NoMatch(benchmark::State &state)
{
    const TDateFormatDetector detector;
    // None of these texts should match a date format, so every call exercises the no-match case.
    const QStringList values = Cycle({"not a date at all ", "N/A", "12:34:56:78:9"});
    for (auto _ : state) {
        for (int i = 0; i < ValuesPerRun; ++i)
            benchmark::DoNotOptimize(detector.DetectFormat(values.at(i & 1023)));
    }
    state.SetItemsProcessed(state.iterations() * ValuesPerRun);
}

} // namespace

// The unit changes only how times are reported, not what is measured.
BENCHMARK(BM_NormalizeNumber_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeNumber_Grouped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeNumber_CommaDecimal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectNumberFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseValue_Oracle_ChosenFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseValue_DB2_IsoWithZone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseValue_Oracle_ExcelDateTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseValue_Oracle_DetectPerRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectFormat_NoMatch)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The application object is created first, so it exists while every benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // After Initialize has consumed the benchmark's own flags, any argument that remains ends the
    // program with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
