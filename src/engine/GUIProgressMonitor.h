#pragma once

#include "engine/ProgressMonitor.h"

#include <functional>

class IProgressView;

// The progress monitor of the window, as a model: it works out the bar's
// maximum and position, the percent text, the status text with elapsed and
// remaining time, and the error text, and hands them to an IProgressView.
// Without a view it still keeps every value.
//
// A total of -1 is unknown: the bar then grows with the count (maximum
// count + 1), and the status shows "> count" instead of the total, as it
// does for a total of 0. No percent and no remaining time are given then.
class TGUIProgressMonitor : public TProgressMonitor
{
public:
    // Milliseconds of a monotonic clock.
    using TClock = std::function<double()>;

    static constexpr quint32 ErrorTextColour = 0x0000FF;

    // Without a clock, TConvertStatus::NowMs.
    explicit TGUIProgressMonitor(TClock clock = {});

    // The view is not owned; nullptr unbinds. Hands the view the error
    // colour. Does not reset: the owner does when it wants to.
    void Bind(IProgressView *view, const QString &unitWord = QStringLiteral("records"));
    IProgressView *View() const { return m_view; }

    double Now() const { return m_clock(); }
    double StartTick() const { return m_startTick; }
    void SetStartTick(double tick) { m_startTick = tick; }
    // StartTick := now.
    void Start() { m_startTick = Now(); }

    qint64 UpdateInterval() const { return m_updateInterval; }
    // At least 1.
    void SetUpdateInterval(qint64 interval) { m_updateInterval = interval < 1 ? 1 : interval; }
    const QString &UnitWord() const { return m_unitWord; }
    void SetUnitWord(const QString &word) { m_unitWord = word; }
    qint64 Total() const { return m_total; }
    bool TotalUnknown() const { return m_totalUnknown; }

    // What the view shows.
    qint64 BarMaximum() const { return m_barMaximum; }
    qint64 BarPosition() const { return m_barPosition; }
    const QString &StatusText() const { return m_statusText; }
    const QString &ErrorText() const { return m_errorText; }
    const QString &PercentText() const { return m_percentText; }

    void SetTotal(qint64 total) override;
    // Acts only on multiples of UpdateInterval: bar, percent, and
    // "<n> <unit> / <total> <unit>    Elapsed: hh:mm:ss    Remaining: hh:mm:ss".
    void Progress(qint64 done) override;
    // The bar and the percent at the end; an unknown total ends at done.
    void FinishAt(qint64 done) override;
    // Bar position 0, the three texts empty.
    void Reset() override;
    // Each text is also its label's hint.
    void SetErrorText(const QString &text) override;
    void SetStatusText(const QString &text) override;
    // The status text + "    " + text.
    void AppendStatus(const QString &text);

private:
    void ShowBarMaximum(qint64 maximum);
    void ShowBarPosition(qint64 done);
    void ShowPercent(qint64 done);

    TClock m_clock;
    IProgressView *m_view = nullptr;
    double m_startTick = 0;
    qint64 m_updateInterval = 1;
    QString m_unitWord = QStringLiteral("records");
    qint64 m_total = 0;
    bool m_totalUnknown = false;
    qint64 m_barMaximum = 0;
    qint64 m_barPosition = 0;
    QString m_statusText;
    QString m_errorText;
    QString m_percentText;
};
