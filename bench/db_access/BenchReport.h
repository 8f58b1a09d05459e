#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <map>

// Times the benchmark loops and prints rows/s and ratios as they finish, so
// that a long run shows its figures early.
class TBenchReport
{
public:
    explicit TBenchReport(qint64 rowCount) : m_rowCount(rowCount) {}

    void section(const QString &title) const;
    // Runs the loop once, prints its rate and keeps it under the key. A
    // failing loop is printed and skipped: one missing server must not hide
    // the other figures.
    void measure(const QString &key, const QString &label, const std::function<void()> &loop);
    // Prints time(slowKey) / time(fastKey): a cost factor when the first is
    // the layer and the second the raw loop, a speed-up otherwise. Nothing
    // when either loop failed.
    void ratio(const QString &label, const QString &slowKey, const QString &fastKey) const;
    void note(const QString &text) const;
    // Counts a failure when the loop did not move the rows it should have.
    void check(bool ok, const QString &what);
    bool hasFailures() const { return m_failures > 0; }

private:
    qint64 m_rowCount;
    std::map<QString, double> m_seconds;
    int m_failures = 0;
};
