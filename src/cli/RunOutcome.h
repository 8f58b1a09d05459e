#pragma once

#include <QString>
#include <QtGlobal>

// The exit code of an unattended run, built up from everything that
// happened in it: the most severe result wins (AppExitCode: a stop beats a
// failure, a failure beats rejected rows, and those beat success).
class TRunOutcome
{
public:
    void Reset() { m_exitCode = 0; }
    // Keeps the more severe of the code so far and the given one.
    void Note(int exitCode);
    int ExitCode() const { return m_exitCode; }

    // The more severe of two exit codes.
    static int MoreSevere(int first, int second);

    // What one converted item means for the exit code. status is the
    // executor's item status ("Success", "Partly", "Failed"); an item that
    // ended "Partly" was stopped by the user, stopped by its error limit
    // (errorLimitExceeded) or completed with rejected rows.
    static int ItemExitCode(const QString &status, bool stopRequested, bool errorLimitExceeded, qint64 rejectedRows);

private:
    int m_exitCode = 0;
};
