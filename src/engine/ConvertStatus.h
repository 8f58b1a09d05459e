#pragma once

#include <QString>
#include <functional>

// The counters and last messages of the item being converted. Outputers
// follow a run through its five events.
class TConvertStatus
{
public:
    using TEvent = std::function<void(TConvertStatus &)>;

    TEvent OnStart;
    TEvent OnEnd;
    TEvent OnError;
    TEvent OnStopReason;
    TEvent OnProgress;

    // -1 when the source could not count its rows.
    qint64 TotalRows = 0;
    qint64 ConvertedRows = 0;
    qint64 ErrorRows = 0;
    // Milliseconds of a monotonic clock.
    double StartTick = 0;
    double EndTick = 0;
    QString StopMessage;
    QString LastError;
    QString SourceDescription;
    QString TargetDescription;

    // Counters and messages cleared, the clock started, OnStart raised.
    void Reset();
    // The clock stopped, OnEnd raised.
    void Finish();
    void RaiseError() { Raise(OnError); }
    void RaiseStopReason() { Raise(OnStopReason); }
    void RaiseProgress() { Raise(OnProgress); }
    // Milliseconds since Reset.
    double ElapsedMs() const;
    // After a run without row errors the total is what was converted.
    void FixTotal();

    // Milliseconds of the monotonic clock that the ticks use.
    static double NowMs();

private:
    void Raise(const TEvent &event);
};
