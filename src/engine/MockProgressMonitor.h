#pragma once

#include "engine/ProgressMonitor.h"

// A progress monitor that shows nothing, for work that has no one watching.
class TMockProgressMonitor : public TProgressMonitor
{
public:
    void SetTotal(qint64 total) override;
    void Progress(qint64 done) override;
    void FinishAt(qint64 done) override;
    void Reset() override;
    void SetErrorText(const QString &text) override;
    void SetStatusText(const QString &text) override;
};
