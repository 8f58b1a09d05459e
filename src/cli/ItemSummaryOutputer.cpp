/*
 * Turns the executor's per-item outputer calls into TItemSummary records. BeginItem starts a fresh
 * record and SetItemStatus adds its status. SetDestItem, the last call for an item, copies the
 * converter's row counters, time and rejected-row file, works out the item's exit code and passes
 * both to the run report. ResetItems gives the start-tick comparison its baseline, so it must run
 * before the first item.
 */
#include "cli/ItemSummaryOutputer.h"

#include "cli/RunOutcome.h"
#include "cli/RunReport.h"
#include "engine/BadFileCreator.h"
#include "engine/ConvertItem.h"
#include "engine/ConvertSessionExecutor.h"

TItemSummaryOutputer::TItemSummaryOutputer(TConvertSessionExecutor &executor, TRunReport &report)
    : m_executor(executor), m_report(report)
{
}

void TItemSummaryOutputer::ResetItems()
{
    // Records the current start tick so that a status left over from an earlier conversion is not
    // counted for the first item.
    m_lastStartTick = m_executor.Converter().Status().StartTick;
}

void TItemSummaryOutputer::BeginItem(const QString &sourceItemName)
{
    m_current = TItemSummary();
    m_current.Source = sourceItemName;
}

void TItemSummaryOutputer::SetItemStatus(const QString &status)
{
    m_current.Status = status;
}

void TItemSummaryOutputer::SetDestItem(const QString &name)
{
    m_current.Target = name;
    const TConvertStatus &status = m_executor.Converter().Status();
    // A new start tick means this item's row loop ran. Otherwise the counters still belong to the
    // item before, and the row fields stay zero.
    const bool started = status.StartTick != m_lastStartTick;
    bool errorLimitExceeded = false;
    if (started) {
        m_lastStartTick = status.StartTick;
        m_current.RowsWritten = status.ConvertedRows;
        m_current.RowsRejected = status.ErrorRows;
        // Read is derived from the other two counters: 980 converted rows and 20 rejected rows
        // give 1000 read.
        m_current.RowsRead = status.ConvertedRows + status.ErrorRows;
        // When the end tick lies before the start tick, the time falls back to ElapsedMs().
        m_current.ElapsedMs =
            status.EndTick >= status.StartTick ? status.EndTick - status.StartTick : status.ElapsedMs();
        // Rows refused at a commit are counted after the row loop's own
        // check, so the limit is compared again here.
        const int errorsToAllow = m_executor.Converter().ErrorsToAllow();
        // Any stop message counts as an exceeded limit. An errorsToAllow of zero or less never
        // trips the count comparison.
        errorLimitExceeded =
            !status.StopMessage.isEmpty() || (errorsToAllow > 0 && status.ErrorRows > errorsToAllow);
        const TConvertItem *item = m_executor.Converter().Item();
        const TBadFileCreator *badFile = item ? item->BadFileCreator() : nullptr;
        if (badFile && badFile->HasRows())
            m_current.RejectedRowFile = badFile->FileName();
    }
    // This runs even for an item that never started, so an item that failed early still reaches
    // the report, with zero rows.
    const int exitCode = TRunOutcome::ItemExitCode(m_current.Status, m_report.StopRequested(), errorLimitExceeded,
                                                   m_current.RowsRejected);
    m_report.ItemFinished(m_current, exitCode);
}
