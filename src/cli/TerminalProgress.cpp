/*
 * Draws a progress line on the error stream for the item a session is converting. Start stores the
 * executor and the session, and starts a 250 ms timer whose timeout calls Update, but only when a
 * Qt application object exists. Update reads the converter's status counters and overwrites the
 * current line in place. ItemFinished writes a closing line that ends in a newline. m_lineOpen
 * records whether the last write left an unterminated line, so Stop, which the destructor also
 * calls, ends that line before it clears the pointers.
 */
#include "cli/TerminalProgress.h"

#include "cli/Console.h"
#include "cli/ItemSummary.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/ExecutableSession.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr int UpdateIntervalMs = 250;
// Carriage return, the line, then "erase to the end of the line".
const QString Rewind = QStringLiteral("\r");
const QString EraseToEnd = QStringLiteral("\x1b[K");

QString ItemCaption(const QString &source, const QString &target)
{
    // With an empty target only the source name is shown, so "src" rather than "src -> ".
    return target.isEmpty() ? source : source + QStringLiteral(" -> ") + target;
}

} // namespace

TTerminalProgress::TTerminalProgress(TConsole &console) : m_console(console) {}

TTerminalProgress::~TTerminalProgress()
{
    Stop();
}

void TTerminalProgress::Start(TConvertSessionExecutor &executor, IExecutableSession &session)
{
    m_executor = &executor;
    m_session = &session;
    // Without an application object there is no event loop to fire the timer, so the line changes
    // only when Update is called directly.
    if (!QCoreApplication::instance())
        return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(UpdateIntervalMs);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { Update(); });
    m_timer->start();
}

void TTerminalProgress::Stop()
{
    // Destroying the timer stops further timeouts before the executor and session pointers are
    // cleared.
    m_timer.reset();
    if (m_lineOpen)
        m_console.Err(QStringLiteral("\n"));
    m_lineOpen = false;
    m_executor = nullptr;
    m_session = nullptr;
}

void TTerminalProgress::Update()
{
    if (!m_executor || !m_session)
        return;
    const TConvertStatus &status = m_executor->Converter().Status();
    // Between items the counters still hold the item before.
    const bool running = status.StartTick > 0 && status.EndTick < status.StartTick;
    if (!running)
        return;
    // Runs from the event processing of the row loop, where nothing may be
    // raised; the line is only a view.
    try {
        Show(ProgressLine(m_session->GetSourceItemName(), m_session->GetDestItemName(),
                          status.ConvertedRows + status.ErrorRows, status.TotalRows, status.ElapsedMs()),
             false);
    } catch (const std::exception &) {
    }
}

void TTerminalProgress::ItemFinished(const TItemSummary &item)
{
    Show(FinishedLine(item), true);
}

void TTerminalProgress::Show(const QString &line, bool final)
{
    m_console.Err(Rewind + line + EraseToEnd + (final ? QStringLiteral("\n") : QString()));
    // A final line ends in a newline, so the next write starts on a fresh line and Stop has
    // nothing to close.
    m_lineOpen = !final;
}

QString TTerminalProgress::ProgressLine(const QString &source, const QString &target, qint64 done, qint64 total,
                                        double elapsedMs)
{
    QString line = ItemCaption(source, target) + QStringLiteral("  ");
    const qint64 rate = SummaryTable::RowsPerSecond(done, elapsedMs);
    // A negative rate leaves the rate text out of both line forms.
    const QString rateText = rate < 0 ? QString() : QStringLiteral("  %1 rows/s").arg(rate);
    if (total <= 0)
        return line + QStringLiteral("%1 rows").arg(done) + rateText;
    // Integer division truncates: 333 of 1000 rows gives 33%.
    const qint64 percent = done * 100 / total;
    line += QStringLiteral("%1/%2 rows  %3%").arg(done).arg(total).arg(percent) + rateText;
    // The done > 0 check avoids a division by zero, and done <= total keeps the remaining time
    // from going negative when the total is undercounted.
    if (done > 0 && done <= total) {
        // The estimate scales the elapsed time by the rows left per row done: 250 of 1000 rows in
        // 10000 ms gives 10000 * 750 / 250 = 30000 ms left.
        const double remainingMs = elapsedMs * static_cast<double>(total - done) / static_cast<double>(done);
        line += QStringLiteral("  ") + SummaryTable::DurationText(remainingMs) + QStringLiteral(" left");
    }
    return line;
}

QString TTerminalProgress::FinishedLine(const TItemSummary &item)
{
    return ItemCaption(item.Source, item.Target)
           + QStringLiteral("  %1  %2 rows written, %3 rejected  ")
                 .arg(item.Status)
                 .arg(item.RowsWritten)
                 .arg(item.RowsRejected)
           + SummaryTable::DurationText(item.ElapsedMs);
}
