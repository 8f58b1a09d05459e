/*
 * Collects a run's item results and routes stop requests. SessionStarted and SessionEnded bracket
 * each session and hold its executor so that RequestStop can reach it. ItemFinished stores each
 * item and notes its exit code in the shared outcome, and PrintSummary writes the table at the
 * end. A progress line exists only when the error stream is a terminal.
 */
#include "cli/RunReport.h"

#include "cli/Console.h"
#include "cli/TerminalProgress.h"
#include "engine/ConvertSessionExecutor.h"

TRunReport::TRunReport(TConsole &console, TRunOutcome &outcome) : m_console(console), m_outcome(outcome)
{
    if (m_console.ErrIsTerminal())
        m_progress = std::make_unique<TTerminalProgress>(m_console);
}

TRunReport::~TRunReport() = default;

void TRunReport::SessionStarted(TConvertSessionExecutor &executor, IExecutableSession &session)
{
    m_executor = &executor;
    if (m_progress)
        m_progress->Start(executor, session);
    // A stop that arrived while the session was being opened.
    if (m_stopRequested)
        m_executor->Stop();
}

void TRunReport::SessionEnded()
{
    // Cleared so that a later stop does not call an executor that has finished. The stop flag
    // still reaches the next session through SessionStarted.
    m_executor = nullptr;
    if (m_progress)
        m_progress->Stop();
}

void TRunReport::ItemFinished(const TItemSummary &item, int exitCode)
{
    m_items.append(item);
    m_outcome.Note(exitCode);
    if (m_progress)
        m_progress->ItemFinished(item);
}

void TRunReport::RequestStop()
{
    // A repeated request does not call Stop again.
    if (m_stopRequested)
        return;
    m_stopRequested = true;
    if (m_executor)
        m_executor->Stop();
}

void TRunReport::PrintSummary()
{
    const QString table = SummaryTable::Format(m_items);
    if (!table.isEmpty())
        m_console.Out(table);
}
