/*
 * Ranks exit codes and keeps the most severe one. Severity orders success, rejected rows, failure
 * and every other code, and Note folds each new code into m_exitCode through MoreSevere.
 */
#include "cli/RunOutcome.h"

#include "app/AppServices.h"

namespace {

int Severity(int exitCode)
{
    switch (exitCode) {
    case AppExitCode::Success:
        return 0;
    case AppExitCode::Rejected:
        return 1;
    case AppExitCode::Failed:
        return 2;
    // Every other code, Stopped included, ranks as the most severe.
    default:
        return 3;
    }
}

} // namespace

int TRunOutcome::MoreSevere(int first, int second)
{
    // On equal severity the first code is kept.
    return Severity(second) > Severity(first) ? second : first;
}

void TRunOutcome::Note(int exitCode)
{
    m_exitCode = MoreSevere(m_exitCode, exitCode);
}

int TRunOutcome::ItemExitCode(const QString &status, bool stopRequested, bool errorLimitExceeded,
                              qint64 rejectedRows)
{
    if (status == QLatin1String("Success"))
        return AppExitCode::Success;
    if (status == QLatin1String("Partly")) {
        if (stopRequested)
            return AppExitCode::Stopped;
        // "Partly" with 12 rejected rows and no exceeded limit gives Rejected. "Partly" with 0
        // rejected rows or with an exceeded limit falls through to Failed.
        if (!errorLimitExceeded && rejectedRows > 0)
            return AppExitCode::Rejected;
    }
    return AppExitCode::Failed;
}
