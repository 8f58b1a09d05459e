#pragma once

#include "cli/ItemSummary.h"
#include "cli/RunOutcome.h"

#include <memory>

class IExecutableSession;
class TConsole;
class TConvertSessionExecutor;
class TTerminalProgress;

// What an unattended run learns beyond its log: the result of every item
// for the closing summary, the exit code, the session being executed (so
// that a stop request reaches it) and, on a terminal, the progress line.
// None of it goes into the log file.
class TRunReport
{
public:
    // Item results are noted in the outcome.
    TRunReport(TConsole &console, TRunOutcome &outcome);
    ~TRunReport();
    TRunReport(const TRunReport &) = delete;
    TRunReport &operator=(const TRunReport &) = delete;

    const QList<TItemSummary> &Items() const { return m_items; }

    void SessionStarted(TConvertSessionExecutor &executor, IExecutableSession &session);
    void SessionEnded();
    void ItemFinished(const TItemSummary &item, int exitCode);

    // Stops the session being executed after its current row; no further
    // session or item starts.
    void RequestStop();
    bool StopRequested() const { return m_stopRequested; }

    // The summary table on standard output, when any item ran.
    void PrintSummary();

private:
    TConsole &m_console;
    TRunOutcome &m_outcome;
    QList<TItemSummary> m_items;
    TConvertSessionExecutor *m_executor = nullptr;
    std::unique_ptr<TTerminalProgress> m_progress;
    bool m_stopRequested = false;
};
