/*
 * Runs every item of a session in turn and reports on each one. Execute attaches the outputer to
 * the converter's status and wraps the status's OnError, so each row error also reaches the
 * current item's rejected-row file. ConvertItems then configures, converts and finishes each item
 * through the session, and stops early when Stop has been requested. Each item ends as "Success",
 * "Partly" or "Failed". That result feeds the batch outputer, the failed-items list and the
 * summary printed for runs of more than one item. A failing item is reported and the next item
 * follows; only errors outside the items make Execute return false.
 */
#include "engine/ConvertSessionExecutor.h"

#include "app/App.h"
#include "app/AppException.h"
#include "app/ExceptionStat.h"
#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "engine/BadFileCreator.h"
#include "engine/BatchOutputer.h"
#include "engine/ConvertItem.h"
#include "engine/ConvertOutputer.h"
#include "engine/ConvertStatus.h"
#include "engine/DryRunReport.h"
#include "engine/ExecutableSession.h"

#include <QFile>

namespace {

// Any other source type counts its items as files.
QString ItemWord(const QString &sourceType)
{
    if (sourceType == QLatin1String("TableSet"))
        return QStringLiteral("tables");
    if (sourceType == QLatin1String("MongoCollectionSet"))
        return QStringLiteral("collections");
    return QStringLiteral("files");
}

} // namespace

void TConvertSessionExecutor::SetSession(IExecutableSession *session)
{
    TSessionExecutor::SetSession(session);
    // A null session also clears the converter's item.
    m_converter.SetItem(session ? session->GetConvertItem() : nullptr);
}

void TConvertSessionExecutor::Stop()
{
    // ConvertItems checks the flag only between items; the converter's own Stop ends the current
    // item.
    m_stopRequested = true;
    m_converter.Stop();
    // Called from a window or signal handler: a log that cannot be written
    // must not stop the stop.
    try {
        Output(QStringLiteral("Stopped"));
    } catch (const std::exception &error) {
        TLog::GetLogger()->Error(ExceptionMessage(error));
    }
}

bool TConvertSessionExecutor::Execute()
{
    // The copy is saved before the session and outputer checks, so it is written even when Execute
    // then fails.
    if (IsWindowedApp())
        SaveSessionCopy();
    bool result = false;
    try {
        if (!Session())
            throw AppException(QStringLiteral("TConvertSessionExecutor.Execute: no session."));
        if (!Outputer())
            throw AppException(QStringLiteral("TConvertSessionExecutor.Execute: no outputer."));
        m_itemCount = Session()->GetItemCount();
        if (m_batchOutputer) {
            m_batchOutputer->ResetItems();
            m_batchOutputer->SetItemCount(m_itemCount);
        }
        // This must come before PassReasonsToBadFile, which wraps the OnError handler that Attach
        // installs here. In the reverse order, Attach would overwrite the wrapper and the reasons
        // would no longer reach the rejected-row file.
        Outputer()->SetStatus(&m_converter.Status());
        Outputer()->Attach();
        PassReasonsToBadFile();
        ConvertItems();
        result = true;
    } catch (const std::exception &error) {
        const QString message = ExceptionMessage(error);
        // Output can throw as well; that error is swallowed so the log still gets the message and
        // the result stays false.
        try {
            Output(message);
        } catch (const std::exception &) {
        }
        TLog::GetLogger()->Error(QStringLiteral("In TConvertSessionExecutor.Execute, ") + message);
    }
    // Reached after success and after failure alike.
    TExceptionStat::ReportIfErrors(QStringLiteral("Convert Has Exception."));
    return result;
}

void TConvertSessionExecutor::SaveSessionCopy()
{
    if (!Session())
        return;
    // The copy goes to the user data folder as "recent." plus the session's default extension. A
    // non-empty problem text from the write test ends the copy with only a Debug line.
    const QString fileName =
        FileUtil::UserDataFolder(QStringLiteral("Lumenbridge")) + QStringLiteral("recent.") + Session()->GetDefaultExt();
    const QString problem = FileUtil::TryWriteTextFile(fileName);
    if (!problem.isEmpty()) {
        TLog::GetLogger()->Debug(QStringLiteral("Cannot create template session file \"") + fileName
                                 + QStringLiteral("\": ") + problem);
        return;
    }
    try {
        Session()->SaveToFile(fileName);
        // The saved file is read back and written whole into the log.
        TLog::GetLogger()->Debug(FileUtil::ReadTextFile(fileName));
    } catch (const std::exception &error) {
        TLog::GetLogger()->Debug(QStringLiteral("Cannot dump session file: ") + ExceptionMessage(error));
    }
}

void TConvertSessionExecutor::Output(const QString &text)
{
    if (Outputer())
        Outputer()->Output(text);
}

void TConvertSessionExecutor::Say(const QString &text)
{
    Output(text);
    TLog::GetLogger()->Debug(text);
}

void TConvertSessionExecutor::ConvertItems()
{
    m_totalRecords = 0;
    m_failedItems.clear();
    Say(QStringLiteral("Start Convert"));
    int attempted = 0;
    // A stop ends the loop before the next item. The flag is cleared afterwards so that the next
    // Execute starts fresh.
    for (int i = 0; i < m_itemCount && !m_stopRequested; ++i)
        ConvertItem(i, attempted);
    m_stopRequested = false;
    Say(QStringLiteral("Total Convert Records: %1").arg(m_totalRecords));
    Say(QStringLiteral("End Convert"));
    // The summary is printed only for runs of more than one item.
    if (m_itemCount > 1)
        SaySummary(attempted);
    if (m_batchOutputer)
        m_batchOutputer->FinishAll(m_totalRecords);
}

void TConvertSessionExecutor::ConvertItem(int index, int &attempted)
{
    // The count is raised before configuration, so an item whose configuration fails still counts
    // under "Converted" in the summary.
    ++attempted;
    try {
        Session()->ConfigOne(index);
    } catch (const std::exception &error) {
        ReportFailure(error, QStringLiteral("ConvertSession.ConfigOne(%1)").arg(index));
        m_failedItems.append(ItemName(index));
        return;
    }
    bool converted = false;
    // An item that needs no data transfer skips the converter and ends as "Success" with converted
    // left false.
    if (Session()->NeedsDataTransfer()) {
        try {
            m_converter.Execute();
            converted = true;
        } catch (const std::exception &error) {
            // The converter's current step is preferred over the exception text when logging where
            // the item failed.
            const QString reason = m_converter.CurrentStep().isEmpty() ? ExceptionMessage(error) : m_converter.CurrentStep();
            TLog::GetLogger()->Debug(QStringLiteral("MaybeExceptReason: %1 , DataIndex: %2. ")
                                         .arg(reason)
                                         .arg(m_converter.DataIndex()));
            // What the failed item did put into the target still counts.
            m_totalRecords += m_converter.Status().ConvertedRows;
            ReportFailure(error, QStringLiteral("GridDataConverter.Execute"));
            m_failedItems.append(ItemName(index));
            return;
        }
    }
    try {
        // A failure here is only logged; the item keeps its status.
        Session()->AfterConvertOne(index);
    } catch (const std::exception &error) {
        TLog::GetLogger()->Debug(QStringLiteral("ConvertSession.AfterConvertOne(%1): ").arg(index) + ExceptionMessage(error));
    }
    QString status = QStringLiteral("Success");
    if (converted)
        OutputDryRunReport();
    if (converted) {
        m_totalRecords += m_converter.Status().ConvertedRows;
        // A stop, or any error row, makes the item "Partly". Example: 3 error rows among 1000 put
        // the item on the failed list.
        if (m_converter.IsStopped() || m_converter.Status().ErrorRows > 0) {
            status = QStringLiteral("Partly");
            m_failedItems.append(ItemName(index));
        }
    }
    ReportItem(status);
}

void TConvertSessionExecutor::PassReasonsToBadFile()
{
    TConvertItem *runItem = Session() ? Session()->GetConvertItem() : nullptr;
    if (runItem && runItem->BadFileCreator())
        runItem->BadFileCreator()->SetWriteReasons(true);
    TConvertStatus &status = m_converter.Status();
    // The handler installed by Attach is kept and called after the reason is passed. The item is
    // looked up on each error instead of being captured once.
    TConvertStatus::TEvent shown = status.OnError;
    status.OnError = [this, shown](TConvertStatus &current) {
        TConvertItem *item = Session() ? Session()->GetConvertItem() : nullptr;
        if (item && item->BadFileCreator())
            item->BadFileCreator()->TakeReason(current.LastError);
        if (shown)
            shown(current);
    };
}

void TConvertSessionExecutor::OutputDryRunReport()
{
    TConvertItem *item = Session()->GetConvertItem();
    const TDryRunReport *report = item ? item->DryRunReport() : nullptr;
    if (!report)
        return;
    for (const QString &line : report->Lines())
        Say(line);
}

QString TConvertSessionExecutor::ItemName(int index) const
{
    const QString name = Session()->GetSourceItemName();
    // Example: an item with no name at index 3 is listed as "Item on index: 3".
    return name.isEmpty() ? QStringLiteral("Item on index: %1").arg(index) : name;
}

void TConvertSessionExecutor::ReportFailure(const std::exception &error, const QString &place)
{
    const QString message = ExceptionMessage(error);
    Output(QStringLiteral("Convert Failed"));
    Output(QStringLiteral("ConvertSessionExecutor.Convert ") + place + QStringLiteral(" Exception"));
    Output(message);
    // Only this exact message gets the hint to close the data file.
    if (message.trimmed() == QLatin1String("I/O error 32"))
        Output(QStringLiteral("Please close data file if it is opened in other application."));
    // The "Failed" row is reported here, so callers only add the item's name.
    ReportItem(QStringLiteral("Failed"));
    TLog::GetLogger()->Error(QStringLiteral("In ") + place + QStringLiteral(", ") + message);
}

void TConvertSessionExecutor::ReportItem(const QString &status)
{
    if (!m_batchOutputer)
        return;
    m_batchOutputer->BeginItem(Session()->GetSourceItemName());
    m_batchOutputer->SetItemStatus(status);
    // Failed items get no row count.
    if (status != QLatin1String("Failed"))
        m_batchOutputer->SetItemRows(m_converter.Status().ConvertedRows);
    m_batchOutputer->SetDestItem(Session()->GetDestItemName());
}

void TConvertSessionExecutor::SaySummary(int attempted)
{
    const QString word = ItemWord(Session()->GetSourceType());
    // The failed list holds both "Failed" and "Partly" items. Example: 5 attempted with one failed
    // and one partly gives "Succeeded 3" and "Failed (partly) 2".
    const int failed = static_cast<int>(m_failedItems.size());
    Say(QStringLiteral("Total %1 %2").arg(m_itemCount).arg(word));
    Say(QStringLiteral("Converted %1 %2").arg(attempted).arg(word));
    Say(QStringLiteral("Succeeded %1 %2").arg(attempted - failed).arg(word));
    Say(QStringLiteral("Failed (partly) %1 %2").arg(failed).arg(word));
    if (failed > 0) {
        Say(QStringLiteral("Failed (partly) ") + word + QLatin1Char(':'));
        for (const QString &name : m_failedItems)
            Say(name);
    }
}
