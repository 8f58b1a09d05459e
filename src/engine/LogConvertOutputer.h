#pragma once

#include "engine/ConvertOutputer.h"

// The convert outputer of unattended runs: row errors, the stop reason and
// a closing line per item go to the run's log file.
class TLogConvertOutputer : public TConvertOutputer
{
public:
    TLogConvertOutputer() = default;
    explicit TLogConvertOutputer(const QString &logFileName) { SetLogFileName(logFileName); }

protected:
    void HandleError(TConvertStatus &status) override;
    void HandleStopReason(TConvertStatus &status) override;
    void HandleStart(TConvertStatus &) override {}
    // The source and target descriptions (when both are known), then
    // "<n> records    Elapsed: hh:mm:ss" with ".  <e> rows can not convert."
    // appended when rows failed.
    void HandleEnd(TConvertStatus &status) override;
    void HandleProgress(TConvertStatus &) override {}
};
