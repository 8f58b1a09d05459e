/*
 * Prints section titles, notes and timing lines to stdout and errors to stderr, flushing after
 * each line so the output appears as each loop finishes. measure times one loop with a steady
 * clock and runs the optional check only when the loop did not throw. Any error text marks the key
 * as failed for the rest of the run and drops its stored time. Keys that succeed keep their
 * smallest time, and speedRatio divides two of those times.
 */
#include "EngineReport.h"

#include "app/AppException.h"

#include <cstdio>
#include <exception>

namespace {

// Uses the application exception's own message when the error is one, otherwise what() read as
// UTF-8.
QString MessageOf(const std::exception &error)
{
    if (const auto *app = dynamic_cast<const AppException *>(&error))
        return app->message();
    return QString::fromUtf8(error.what());
}

} // namespace

void TEngineReport::section(const QString &title) const
{
    std::printf("\n== %s ==\n", qPrintable(title));
    std::fflush(stdout);
}

void TEngineReport::note(const QString &text) const
{
    std::printf("  %s\n", qPrintable(text));
    std::fflush(stdout);
}

bool TEngineReport::measure(const QString &key, const QString &label, const std::function<void()> &loop,
                            const std::function<QString()> &verify)
{
    const auto start = std::chrono::steady_clock::now();
    QString problem;
    try {
        loop();
    } catch (const std::exception &error) {
        problem = MessageOf(error);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The check is skipped after a throw, so the loop's own message is the one reported.
    if (problem.isEmpty() && verify) {
        try {
            problem = verify();
        } catch (const std::exception &error) {
            problem = QStringLiteral("checking the result: ") + MessageOf(error);
        }
    }
    if (!problem.isEmpty()) {
        std::printf("  %-44s FAILED\n", qPrintable(label));
        fail(problem);
        // Marking the key stops later successful rounds from storing a time, and the erase drops a
        // best time kept from an earlier round.
        m_failedKeys.insert(key);
        m_seconds.erase(key);
        return false;
    }
    const auto kept = m_seconds.find(key);
    // Rounds of 2.1 s then 1.8 s keep 1.8 s. The rate printed below still uses this round's time:
    // 1,000,000 rows in 2.0 s print 500000 rows/s.
    if (!m_failedKeys.contains(key) && (kept == m_seconds.end() || elapsed.count() < kept->second))
        m_seconds[key] = elapsed.count();
    std::printf("  %-44s %12.0f rows/s  (%.2f s)\n", qPrintable(label),
                static_cast<double>(m_rowCount) / elapsed.count(), elapsed.count());
    std::fflush(stdout);
    return true;
}

void TEngineReport::speedRatio(const QString &label, const QString &key, const QString &referenceKey) const
{
    const auto measured = m_seconds.find(key);
    const auto reference = m_seconds.find(referenceKey);
    if (measured == m_seconds.end() || reference == m_seconds.end())
        return;
    // Reference time over measured time: a reference of 4.0 s against 0.4 s prints 10x.
    std::printf("  ratio %-38s %8.3gx\n", qPrintable(label), reference->second / measured->second);
    std::fflush(stdout);
}

void TEngineReport::fail(const QString &what)
{
    ++m_failures;
    std::fprintf(stderr, "  ERROR: %s\n", qPrintable(what));
    std::fflush(stderr);
}
