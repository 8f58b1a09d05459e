#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <set>

// Times the loops and prints rows/s and ratios as they finish. A loop that
// throws or fails a check is reported and counted, and its time is never
// printed as a rate: a broken run has no speed.
class TEngineReport
{
public:
    explicit TEngineReport(qint64 rowCount) : m_rowCount(rowCount) {}

    void section(const QString &title) const;
    void note(const QString &text) const;
    // Runs the loop once; when it throws or verify answers an error text,
    // prints FAILED instead of a rate and keeps no time under the key, not
    // even from earlier rounds. A
    // key measured again keeps its best time: on a shared machine the
    // slower rounds measure the neighbours.
    // Answers whether the loop succeeded.
    bool measure(const QString &key, const QString &label, const std::function<void()> &loop,
                 const std::function<QString()> &verify = {});
    // The speed of key relative to referenceKey (reference time / time),
    // from their best times; nothing when either loop failed.
    void speedRatio(const QString &label, const QString &key, const QString &referenceKey) const;
    void fail(const QString &what);
    bool hasFailures() const { return m_failures > 0; }

private:
    qint64 m_rowCount;
    std::map<QString, double> m_seconds;
    std::set<QString> m_failedKeys;
    int m_failures = 0;
};
