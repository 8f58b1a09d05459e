#include "ui/UiClassInit.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "ui/MainForm.h"
#include "ui/MessageBoxErrorReporter.h"
#include "ui/WindowedRun.h"

void RegisterUiClasses()
{
    TRttiUtil::RegisterComponent<TMainForm>(QStringLiteral("UMainForm.TMainForm"));
    TRttiUtil::RegisterType<TWindowedRun>(AppServiceNames::WindowedRun);
}

void InstallWindowedErrorReport()
{
    static TMessageBoxErrorReporter reporter;
    SetErrorReporter(&reporter);
}
