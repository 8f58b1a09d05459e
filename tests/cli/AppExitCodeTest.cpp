// The exit code of the unattended run reaches the end of the application's
// Run, where the program returns it to the system.
#include "app/AppServices.h"
#include "app/AppException.h"
#include "app/Lumenbridge.h"
#include "app/RttiUtil.h"

#include <gtest/gtest.h>

namespace {

// Read by TFixedProcessor, which the application creates by its registered name; each pass of the
// loop sets them before Run.
int g_exitCode = 0;
bool g_throw = false;

class TFixedProcessor : public IAppCmdLineProcessor
{
public:
    void SetFactories(IAppDBObjectFactory *, IAppDBObjectFactory *, IAppConvertObjectFactory *,
                      IAppConvertObjectFactory *, IAppSessionObjectFactory *) override
    {
    }
    // Throws when g_throw is set. Otherwise it succeeds only for code zero.
    bool Run() override
    {
        if (g_throw)
            throw AppException("processor broke");
        return g_exitCode == 0;
    }
    int ExitCode() const override { return g_exitCode; }
};

TEST(AppExitCode, TheProcessorsCodeIsWhatRunAnswers)
{
    // Stops the test if another type already holds the processor's name, since the test registers
    // and then unregisters it.
    const bool wasRegistered = TRttiUtil::IsRegistered(AppServiceNames::DBConvertCmdLineProcessor);
    ASSERT_FALSE(wasRegistered) << "the test owns the processor's name";
    TRttiUtil::RegisterType<TFixedProcessor>(AppServiceNames::DBConvertCmdLineProcessor);
    struct TCase
    {
        int code;
        bool raises;
        int expected;
    };
    const QList<TCase> cases = {
        {AppExitCode::Success, false, AppExitCode::Success},
        {AppExitCode::Failed, false, AppExitCode::Failed},
        {AppExitCode::Rejected, false, AppExitCode::Rejected},
        {AppExitCode::Stopped, false, AppExitCode::Stopped},
        // A processor that raises ended the run with a fatal error.
        {AppExitCode::Success, true, AppExitCode::Stopped},
    };
    for (const TCase &c : cases) {
        g_exitCode = c.code;
        g_throw = c.raises;
        // Each pass asks for the instance again, because after Run InstanceOrNull answers null.
        TLumenbridge *app = TLumenbridge::GetInstance();
        app->SetArguments({"lumenbridge", "session=x.uld"});
        // The expected codes show Run returns the processor's exit code, and Stopped when the
        // processor throws.
        EXPECT_EQ(app->Run(), c.expected) << c.code << " " << c.raises;
        EXPECT_EQ(TApp::InstanceOrNull(), nullptr);
    }
    TRttiUtil::Unregister(AppServiceNames::DBConvertCmdLineProcessor);
}

} // namespace
