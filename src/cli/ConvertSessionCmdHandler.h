#pragma once

#include <QString>

class TRunReport;
class TSessionObjectFactory;

// Runs one session file unattended: opens it through the session object
// factory (loading needs both connections open), and executes it with a log
// outputer writing to the run's log file.
class TConvertSessionCmdHandler
{
public:
    explicit TConvertSessionCmdHandler(TSessionObjectFactory &factory);

    // Optional: follows the items (summary, exit code, progress, stop).
    void SetRunReport(TRunReport *report) { m_report = report; }
    // Only check the values against the targets; write nothing.
    void SetDryRun(bool dryRun) { m_dryRun = dryRun; }

    // Failures opening the session raise; failures of items are reported
    // by the executor into the log file. Answers the executor's result.
    bool Run(const QString &sessionFile, const QString &logFile);

private:
    TSessionObjectFactory &m_factory;
    TRunReport *m_report = nullptr;
    bool m_dryRun = false;
};
