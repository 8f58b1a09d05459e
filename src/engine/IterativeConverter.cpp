#include "engine/IterativeConverter.h"

#include "app/Log.h"
#include "app/Logger.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

constexpr int MaxLoggedErrors = 5;
// Window messages are handled at most this often, so the window stays live
// at no measurable cost per row.
constexpr double EventsIntervalMs = 25;
// The clock is read about this often: every few hundred rows when rows are
// fast, every row when each one waits long (a slow target, a batch sent).
constexpr double ClockCheckIntervalMs = 1;
constexpr int MaxRowsBetweenClockChecks = 1024;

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
    m_lastClockCheckTick = m_lastEventsTick;
    m_rowsSinceClockCheck = 0;
    m_rowsBetweenClockChecks = 1;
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
    if (++m_rowsSinceClockCheck < m_rowsBetweenClockChecks)
        return;
    m_rowsSinceClockCheck = 0;
    const double now = TConvertStatus::NowMs();
    AdaptClockChecks(now - m_lastClockCheckTick);
    m_lastClockCheckTick = now;
    if (now - m_lastEventsTick < EventsIntervalMs)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // The window's own work does not count as the rows' time.
    m_lastEventsTick = m_lastClockCheckTick = TConvertStatus::NowMs();
}

void TIterativeConverter::AdaptClockChecks(double sinceLastCheckMs)
{
    // As many rows as took about ClockCheckIntervalMs lately; growing at
    // most twofold per check, so a coarse clock cannot make it leap.
    const int growth = std::min(m_rowsBetweenClockChecks * 2, MaxRowsBetweenClockChecks);
    if (sinceLastCheckMs <= 0) {
        m_rowsBetweenClockChecks = growth;
        return;
    }
    const double fitting = m_rowsBetweenClockChecks * ClockCheckIntervalMs / sinceLastCheckMs;
    m_rowsBetweenClockChecks = static_cast<int>(std::clamp(fitting, 1.0, static_cast<double>(growth)));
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
