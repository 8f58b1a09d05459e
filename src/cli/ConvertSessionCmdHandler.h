#pragma once

#include <QString>

class TConvertSession;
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
    // Load the rows of this rejected-row file instead of the source's; the
    // session must have one item.
    void SetRejectsFile(const QString &fileName) { m_rejectsFile = fileName; }

    // Failures opening the session raise; failures of items are reported
    // by the executor into the log file. Answers the executor's result.
    bool Run(const QString &sessionFile, const QString &logFile);

private:
    void UseRejectsFile(TConvertSession &session) const;

    TSessionObjectFactory &m_factory;
    TRunReport *m_report = nullptr;
    bool m_dryRun = false;
    QString m_rejectsFile;
};
