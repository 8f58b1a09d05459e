#include "ui/ConvertFormManager.h"

#include "app/DebugHelper.h"
#include "ui/LogViewerForm.h"
#include "ui/UiGuard.h"

#include <QWidget>

void TConvertFormManager::ShowScheduledTasks()
{
    // There is no task scheduler window on this platform: a batch file made
    // with "Create Batch File" is scheduled with the system's own scheduler.
    UiGuard::ShowMessage(MainWindow(),
                         QStringLiteral("Task Scheduler: scheduled tasks are kept by the system's scheduler here. "
                                        "Create a batch file (Tools > Create Batch File) and schedule it with "
                                        "cron or a systemd timer."));
}

void TConvertFormManager::ShowLog()
{
    TLogViewerForm form(MainWindow());
    form.SetText(TDebugHelper::GetLogText());
    form.exec();
}
