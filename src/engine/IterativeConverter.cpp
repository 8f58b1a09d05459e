#include "engine/IterativeConverter.h"

#include "app/Log.h"
#include "app/Logger.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

constexpr int MaxLoggedErrors = 5;
// Window messages are handled at most this often, checked every few rows,
// so the window stays live at no measurable cost per row.
constexpr int RowsBetweenClockChecks = 32;
constexpr double EventsIntervalMs = 25;

} // namespace

void TIterativeConverter::Execute()
{
    // An item that fails before its start must not report the counts of the
    // item before it.
    m_status.ConvertedRows = 0;
    m_status.ErrorRows = 0;
    m_dataIndex = 0;
    m_currentStep.clear();
    try {
        Init();
        StartConvert();
        RunLoop();
        EndConvert();
    } catch (...) {
        Finalize();
        throw;
    }
    Finalize();
}

void TIterativeConverter::StartConvert()
{
    m_stopRequested = false;
    m_loggedErrors = 0;
    m_dataIndex = 0;
    m_currentStep.clear();
    CalcTotalRows();
    m_status.Reset();
}

void TIterativeConverter::EndConvert()
{
    if (!m_stopRequested)
        m_status.FixTotal();
    m_status.Finish();
}

void TIterativeConverter::RunLoop()
{
    m_dataIndex = 0;
    m_currentStep = QStringLiteral("HasNext");
    m_lastEventsTick = TConvertStatus::NowMs();
    while (HasNext() && !ShouldStop()) {
        m_currentStep = QStringLiteral("ConvertOneRecord");
        ConvertOneRecord();
        m_currentStep = QStringLiteral("DoAfterConvertOneRecord");
        DoAfterConvertOneRecord();
        m_currentStep = QStringLiteral("Next");
        Next();
        ++m_dataIndex;
        m_currentStep = QStringLiteral("HasNext");
    }
}

qint64 TIterativeConverter::RowsRead() const
{
    const bool rowInProgress =
        m_currentStep == QLatin1String("ConvertOneRecord") || m_currentStep == QLatin1String("DoAfterConvertOneRecord");
    return m_dataIndex + (rowInProgress ? 1 : 0);
}

void TIterativeConverter::DoAfterConvertOneRecord()
{
    UpdateConvertedRows(m_dataIndex + 1);
    m_status.RaiseProgress();
    ProcessPendingEvents();
}

void TIterativeConverter::UpdateConvertedRows(qint64 rowsRead)
{
    m_status.ConvertedRows = std::max<qint64>(0, rowsRead - m_status.ErrorRows);
}

void TIterativeConverter::ProcessPendingEvents()
{
    if (++m_rowsSinceEvents < RowsBetweenClockChecks)
        return;
    m_rowsSinceEvents = 0;
    const double now = TConvertStatus::NowMs();
    if (now - m_lastEventsTick < EventsIntervalMs)
        return;
    m_lastEventsTick = now;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool TIterativeConverter::ShouldStop()
{
    if (m_stopRequested)
        return true;
    if (m_errorsToAllow > 0 && m_status.ErrorRows > m_errorsToAllow) {
        m_status.StopMessage = QStringLiteral("Maxinum error count (%1) exceeded. ").arg(m_errorsToAllow);
        TLog::GetLogger()->Info(m_status.StopMessage);
        m_status.RaiseStopReason();
        return true;
    }
    return !IsTotalUnknown() && GetCurrentIndex() > m_status.TotalRows;
}

void TIterativeConverter::RecordError(const QString &text, const QString &message)
{
    m_status.LastError = text + QStringLiteral("\r\n") + message;
    m_status.RaiseError();
    if (m_loggedErrors < MaxLoggedErrors) {
        TLog::GetLogger()->Error(message);
        ++m_loggedErrors;
    }
}

void TIterativeConverter::RecordException(const QString &message)
{
    m_status.LastError = QStringLiteral("On record index %1, ").arg(GetCurrentIndex()) + message;
    m_status.RaiseError();
    TLog::GetLogger()->Error(message);
}
