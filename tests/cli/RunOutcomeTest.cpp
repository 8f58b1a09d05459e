// The exit code of an unattended run: which results count for what, and
// which wins when several happen in one run.
#include "app/AppServices.h"
#include "cli/RunOutcome.h"

#include <QList>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr int Success = AppExitCode::Success;
constexpr int Failed = AppExitCode::Failed;
constexpr int Rejected = AppExitCode::Rejected;
constexpr int Stopped = AppExitCode::Stopped;

TEST(RunOutcome, TheMostSevereResultOfARunWins)
{
    struct TCase
    {
        QList<int> noted;
        int expected;
    };
    const QList<TCase> cases = {
        {{}, Success},
        {{Success, Success}, Success},
        {{Success, Rejected, Success}, Rejected},
        {{Rejected, Failed}, Failed},
        {{Failed, Rejected}, Failed},
        {{Failed, Stopped, Rejected}, Stopped},
        {{Stopped, Failed}, Stopped},
        {{Rejected, Stopped}, Stopped},
    };
    for (const TCase &c : cases) {
        TRunOutcome outcome;
        for (int code : c.noted)
            outcome.Note(code);
        EXPECT_EQ(outcome.ExitCode(), c.expected)
            << ::testing::PrintToString(std::vector<int>(c.noted.begin(), c.noted.end()));
    }
    TRunOutcome outcome;
    outcome.Note(Failed);
    outcome.Reset();
    EXPECT_EQ(outcome.ExitCode(), Success);
}

TEST(RunOutcome, AnItemCountsByHowItEnded)
{
    struct TCase
    {
        const char *status;
        bool stopRequested;
        bool errorLimitExceeded;
        qint64 rejected;
        int expected;
    };
    const QList<TCase> cases = {
        {"Success", false, false, 0, Success},
        // Every row read, some refused within the errors the item allows.
        {"Partly", false, false, 3, Rejected},
        // Refused rows beyond the allowed count stopped the item early.
        {"Partly", false, true, 11, Failed},
        // A stop by signal wins over the rows it rejected.
        {"Partly", true, false, 3, Stopped},
        {"Partly", true, false, 0, Stopped},
        {"Failed", false, false, 0, Failed},
        {"Failed", true, false, 0, Failed},
        {"Failed", false, false, 5, Failed},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(TRunOutcome::ItemExitCode(QString::fromLatin1(c.status), c.stopRequested, c.errorLimitExceeded,
                                            c.rejected),
                  c.expected)
            << c.status << " stop=" << c.stopRequested << " limit=" << c.errorLimitExceeded << " rejected=" << c.rejected;
    }
}

} // namespace
