#pragma once

#include "ui/MDIFormManager.h"

// Adds the windows every conversion program has: the log and the
// scheduled tasks.
class TConvertFormManager : public TMDIFormManager
{
public:
    using TMDIFormManager::TMDIFormManager;

    // The task list of the system's scheduler, modally.
    void ShowScheduledTasks();
    // "Log": the debug memory log of this run, modally.
    void ShowLog();
};
