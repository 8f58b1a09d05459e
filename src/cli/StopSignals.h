#pragma once

#include <QString>
#include <functional>
#include <memory>

class QTimer;

// Turns the signals that ask a process to end (SIGINT, SIGTERM and, where it
// exists, SIGHUP) into a stop request while an instance exists. The first
// signal is only noted; the stop callback runs on the main thread, from the
// event processing of the row loop or from Poll. A second signal ends the
// process the default way, for a run that hangs in a call that processes no
// events (a connect, a long statement).
class TStopSignals
{
public:
    explicit TStopSignals(std::function<void()> onStop);
    ~TStopSignals();
    TStopSignals(const TStopSignals &) = delete;
    TStopSignals &operator=(const TStopSignals &) = delete;

    // A signal arrived since the instance was made.
    bool Received() const;
    // "SIGINT", "SIGTERM", "SIGHUP"; empty before a signal.
    QString SignalName() const;
    // Runs the stop callback once, when a signal has arrived.
    void Poll();

private:
    std::function<void()> m_onStop;
    std::unique_ptr<QTimer> m_timer;
    bool m_notified = false;
};
