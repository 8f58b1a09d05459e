/*
 * Prints benchmark figures to stdout as each step ends, flushing after every line so they show at
 * once. measure times one call of a loop with the steady clock and keeps its seconds under a key.
 * ratio later divides two kept times, so it needs both measure calls to have succeeded first. A
 * loop that throws a std::exception, and any failed check, raise the failure count that
 * hasFailures reports.
 */
#include "BenchReport.h"

#include "app/AppException.h"

#include <cstdio>
#include <exception>

void TBenchReport::section(const QString &title) const
{
    std::printf("\n== %s ==\n", qPrintable(title));
    std::fflush(stdout);
}

void TBenchReport::measure(const QString &key, const QString &label, const std::function<void()> &loop)
{
    const auto start = std::chrono::steady_clock::now();
    try {
        loop();
    } catch (const std::exception &error) {
        ++m_failures;
        std::printf("  %-46s FAILED: %s\n", qPrintable(label), error.what());
        std::fflush(stdout);
        // The key is not stored, so any later ratio that uses it prints nothing.
        return;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    m_seconds[key] = elapsed.count();
    // The rate is the constructor's row count over the elapsed seconds: 200000 rows in 4 s prints
    // 50000 rows/s.
    std::printf("  %-46s %12.0f rows/s  (%.2f s)\n", qPrintable(label),
                static_cast<double>(m_rowCount) / elapsed.count(), elapsed.count());
    std::fflush(stdout);
}

void TBenchReport::ratio(const QString &label, const QString &slowKey, const QString &fastKey) const
{
    const auto slow = m_seconds.find(slowKey);
    const auto fast = m_seconds.find(fastKey);
    if (slow == m_seconds.end() || fast == m_seconds.end())
        return;
    std::printf("  ratio %-40s %8.2fx\n", qPrintable(label), slow->second / fast->second);
    std::fflush(stdout);
}

void TBenchReport::note(const QString &text) const
{
    std::printf("  %s\n", qPrintable(text));
    std::fflush(stdout);
}

void TBenchReport::check(bool ok, const QString &what)
{
    if (ok)
        return;
    ++m_failures;
    std::printf("  CHECK FAILED: %s\n", qPrintable(what));
    std::fflush(stdout);
}
