#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class IExecutableSession;
class QTimer;
class TConsole;
class TConvertSessionExecutor;
struct TItemSummary;

// The live progress line of an unattended run on a terminal: while a
// session runs, the line of its current item is rewritten in place a few
// times a second (from the event processing of the row loop); a finished
// item leaves one closing line behind.
class TTerminalProgress
{
public:
    explicit TTerminalProgress(TConsole &console);
    ~TTerminalProgress();
    TTerminalProgress(const TTerminalProgress &) = delete;
    TTerminalProgress &operator=(const TTerminalProgress &) = delete;

    void Start(TConvertSessionExecutor &executor, IExecutableSession &session);
    void ItemFinished(const TItemSummary &item);
    void Stop();
    // Rewrites the line from the item's counters now.
    void Update();

    // "src -> dst  done/total rows  p%  r rows/s  hh:mm:ss left" when the
    // total is known, else "src -> dst  done rows  r rows/s".
    static QString ProgressLine(const QString &source, const QString &target, qint64 done, qint64 total,
                                double elapsedMs);
    // "src -> dst  Status  n rows written, e rejected  hh:mm:ss"
    static QString FinishedLine(const TItemSummary &item);

private:
    void Show(const QString &line, bool final);

    TConsole &m_console;
    TConvertSessionExecutor *m_executor = nullptr;
    IExecutableSession *m_session = nullptr;
    std::unique_ptr<QTimer> m_timer;
    bool m_lineOpen = false;
};
