#pragma once

#include "app/AppServices.h"

// Shows the main form and runs the message loop until it closes.
class TWindowedRun : public IAppWindowedRun
{
public:
    void RunMainWindow(const QString &title) override;
};
