#pragma once

#include "app/AppServices.h"

#include <QString>

// Shows the main form and runs the message loop until it closes.
class TWindowedRun : public IAppWindowedRun
{
public:
    void RunMainWindow(const QString &title) override;

    // Whether a window can be opened at all: on Linux a display must be named
    // (DISPLAY, WAYLAND_DISPLAY) or a platform chosen (QT_QPA_PLATFORM);
    // without one Qt would abort the process.
    static bool CanOpenWindows();
    // The one line printed when no window can be opened, with how to run the
    // program unattended instead.
    static QString NoDisplayMessage(const QString &programName);
    // The exit code of a windowed start without a display.
    static constexpr int NoDisplayExitCode = 1;
};
