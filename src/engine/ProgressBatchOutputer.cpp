/*
 * Drives a GUI progress monitor over the items of a batch. The total is the item count, and
 * progress is the number of items whose status was not "Failed". Progress is shown only once both
 * a source and a destination name are set. ResetItems restarts the clock and clears the count and
 * the names.
 */
#include "engine/ProgressBatchOutputer.h"

TProgressBatchOutputer::TProgressBatchOutputer(TGUIProgressMonitor::TClock clock) : m_monitor(std::move(clock))
{
    m_monitor.SetUpdateInterval(1);
}

void TProgressBatchOutputer::Bind(IProgressView *view, const QString &unitWord)
{
    m_monitor.Bind(view, unitWord);
    m_monitor.SetUpdateInterval(1);
}

void TProgressBatchOutputer::BeginItem(const QString &sourceItemName)
{
    m_sourceName = sourceItemName;
}

void TProgressBatchOutputer::SetItemStatus(const QString &status)
{
    // Only the exact text "Failed" leaves an item uncounted; any other status, even an empty one,
    // counts it as done.
    if (status != QLatin1String("Failed"))
        ++m_doneItems;
    ShowProgress();
}

void TProgressBatchOutputer::SetItemRows(qint64)
{
    ShowProgress();
}

void TProgressBatchOutputer::SetDestItem(const QString &name)
{
    m_destName = name;
    ShowProgress();
}

void TProgressBatchOutputer::ResetItems()
{
    m_monitor.Reset();
    m_monitor.Start();
    m_doneItems = 0;
    // Clearing the names keeps ShowProgress quiet until the next run's first item has both of its
    // names.
    m_sourceName.clear();
    m_destName.clear();
}

void TProgressBatchOutputer::SetItemCount(qint64 count)
{
    m_monitor.SetTotal(count);
}

void TProgressBatchOutputer::FinishAll(qint64 totalRecords)
{
    m_monitor.AppendStatus(QStringLiteral("Total Records: ") + QString::number(totalRecords));
}

void TProgressBatchOutputer::ShowMessage(const QString &text)
{
    m_monitor.SetErrorText(text);
}

void TProgressBatchOutputer::ShowProgress()
{
    if (!m_sourceName.isEmpty() && !m_destName.isEmpty())
        m_monitor.Progress(m_doneItems);
}
