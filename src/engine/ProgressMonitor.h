#pragma once

#include <QString>

// Shows how far a piece of long work has come.
class TProgressMonitor
{
public:
    virtual ~TProgressMonitor() = default;

    // -1: the total is not known.
    virtual void SetTotal(qint64 total) = 0;
    virtual void Progress(qint64 done) = 0;
    virtual void FinishAt(qint64 done) = 0;
    virtual void Reset() = 0;
    virtual void SetErrorText(const QString &text) = 0;
    virtual void SetStatusText(const QString &text) = 0;
};
