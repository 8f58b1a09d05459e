/*
 * Turns counts into what a progress view shows, keeping every value even without a view. SetTotal
 * fixes the bar's maximum. Progress moves the bar and rebuilds the status text with elapsed and
 * estimated remaining time measured from StartTick with the clock. FinishAt settles the bar at the
 * end. Each Show and Set method stores its value first, then passes it to the view if one is
 * bound.
 */
#include "engine/GUIProgressMonitor.h"

#include "engine/ConvertStatus.h"
#include "engine/ElapsedTimeText.h"
#include "engine/ProgressView.h"

#include <algorithm>

TGUIProgressMonitor::TGUIProgressMonitor(TClock clock)
    : m_clock(clock ? std::move(clock) : TClock(&TConvertStatus::NowMs))
{
}

void TGUIProgressMonitor::Bind(IProgressView *view, const QString &unitWord)
{
    m_view = view;
    m_unitWord = unitWord;
    if (m_view)
        m_view->SetErrorTextColour(ErrorTextColour);
}

void TGUIProgressMonitor::SetTotal(qint64 total)
{
    // A later known total must not keep the unknown state of an earlier item.
    m_totalUnknown = total < 0;
    m_total = total;
    ShowBarMaximum(m_totalUnknown ? 0 : total);
}

void TGUIProgressMonitor::Progress(qint64 done)
{
    // E.g. with an interval of 100, a count of 250 is skipped and 300 is shown.
    if (done % m_updateInterval != 0)
        return;
    ShowBarPosition(done);
    QString totalText;
    if (m_total > 0) {
        ShowPercent(done);
        totalText = QString::number(m_total);
    } else {
        totalText = QStringLiteral("> ") + QString::number(done);
    }
    const double elapsed = std::max(0.0, Now() - m_startTick);
    double remaining = 0;
    // Also 0 when more arrived than the total announced.
    if (done > 0 && m_total > 0)
        remaining = std::max(0.0, elapsed * static_cast<double>(m_total) / static_cast<double>(done) - elapsed);
    SetStatusText(QString::number(done) + QLatin1Char(' ') + m_unitWord + QStringLiteral(" / ") + totalText
                  + QLatin1Char(' ') + m_unitWord + QStringLiteral("    Elapsed: ") + ElapsedTimeText(elapsed)
                  + QStringLiteral("    Remaining: ") + ElapsedTimeText(remaining));
}

void TGUIProgressMonitor::FinishAt(qint64 done)
{
    ShowBarPosition(done);
    // ShowBarPosition just set the position to done, so the maximum becomes done and the bar ends
    // full; e.g. 7 rows end at 7 of 7 rather than 7 of 8.
    if (m_totalUnknown)
        ShowBarMaximum(m_barPosition);
    if (m_total > 0)
        ShowPercent(done);
}

void TGUIProgressMonitor::Reset()
{
    m_barPosition = 0;
    m_statusText.clear();
    m_errorText.clear();
    m_percentText.clear();
    if (m_view) {
        m_view->SetBarPosition(0);
        m_view->SetStatusText(QString(), QString());
        m_view->SetErrorText(QString(), QString());
        m_view->SetPercentText(QString());
    }
}

void TGUIProgressMonitor::SetErrorText(const QString &text)
{
    m_errorText = text;
    if (m_view)
        m_view->SetErrorText(text, text);
}

void TGUIProgressMonitor::SetStatusText(const QString &text)
{
    m_statusText = text;
    if (m_view)
        m_view->SetStatusText(text, text);
}

void TGUIProgressMonitor::AppendStatus(const QString &text)
{
    SetStatusText(m_statusText + QStringLiteral("    ") + text);
}

void TGUIProgressMonitor::ShowBarMaximum(qint64 maximum)
{
    m_barMaximum = maximum;
    if (m_view)
        m_view->SetBarMaximum(maximum);
}

void TGUIProgressMonitor::ShowBarPosition(qint64 done)
{
    // With an unknown total the bar grows with the count, one step ahead.
    if (m_totalUnknown)
        ShowBarMaximum(std::max<qint64>(done, 0) + 1);
    // The maximum is never negative on these paths, so the clamp bounds are in order; with a total
    // of 0 the bar stays at 0.
    m_barPosition = std::clamp<qint64>(done, 0, m_barMaximum);
    if (m_view)
        m_view->SetBarPosition(m_barPosition);
}

void TGUIProgressMonitor::ShowPercent(qint64 done)
{
    // Called only with a positive total, so there is no division by zero; 50 of 200 gives "25 %".
    m_percentText = QString::asprintf("%.0f %%", static_cast<double>(done) * 100.0 / static_cast<double>(m_total));
    if (m_view)
        m_view->SetPercentText(m_percentText);
}
