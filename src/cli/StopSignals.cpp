/*
 * Turns SIGINT, SIGTERM and, where defined, SIGHUP into one call of a stop callback. The handler
 * only records the signal number in g_signal, and a 100 ms Qt timer polls that flag from the event
 * loop and calls the callback once. The constructor installs the handlers and the destructor
 * restores the previous ones. The flag and the saved handlers are file globals, so two instances
 * at once would share them.
 */
#include "cli/StopSignals.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>

namespace {

// volatile sig_atomic_t lets the handler write the number and ordinary code read it.
volatile std::sig_atomic_t g_signal = 0;

const int HandledSignals[] = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};

using THandler = void (*)(int);
// One saved handler per entry of HandledSignals, matched by position.
THandler g_previous[sizeof(HandledSignals) / sizeof(HandledSignals[0])];

extern "C" void NoteSignal(int signal)
{
    g_signal = signal;
    // signal() is async-signal-safe: the next one takes the default action.
    std::signal(signal, SIG_DFL);
}

// Short enough that a stop feels immediate, long enough to cost nothing.
constexpr int PollIntervalMs = 100;

} // namespace

TStopSignals::TStopSignals(std::function<void()> onStop) : m_onStop(std::move(onStop))
{
    g_signal = 0;
    for (size_t i = 0; i < std::size(HandledSignals); ++i)
        g_previous[i] = std::signal(HandledSignals[i], NoteSignal);
    // Without a QCoreApplication no timer runs and the callback never fires, though Received()
    // still reports the signal.
    if (QCoreApplication::instance()) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(PollIntervalMs);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] { Poll(); });
        m_timer->start();
    }
}

TStopSignals::~TStopSignals()
{
    m_timer.reset();
    for (size_t i = 0; i < std::size(HandledSignals); ++i)
        std::signal(HandledSignals[i], g_previous[i] == SIG_ERR ? SIG_DFL : g_previous[i]);
    g_signal = 0;
}

bool TStopSignals::Received() const
{
    return g_signal != 0;
}

QString TStopSignals::SignalName() const
{
    switch (g_signal) {
    case 0:
        return QString();
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGTERM:
        return QStringLiteral("SIGTERM");
#ifdef SIGHUP
    case SIGHUP:
        return QStringLiteral("SIGHUP");
#endif
    default:
        return QStringLiteral("signal %1").arg(static_cast<int>(g_signal));
    }
}

void TStopSignals::Poll()
{
    // m_notified limits the callback to one call, however many signals arrive.
    if (m_notified || !Received())
        return;
    m_notified = true;
    if (m_onStop)
        m_onStop();
}
