/*
 * Starts the windowed program: it names the application, creates the main form by its registered
 * class name, shows it and runs the Qt event loop until the program quits. It also decides whether
 * a display is available and words the one-line message printed when none is.
 */
#include "ui/WindowedRun.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "ui/MainForm.h"

#include <QApplication>
#include <memory>

void TWindowedRun::RunMainWindow(const QString &title)
{
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    // The unique_ptr owns the form from creation, so it is deleted both when the event loop
    // returns and when the cast check below throws.
    std::unique_ptr<QObject> form(TRttiUtil::CreateComponent(QStringLiteral("UMainForm.TMainForm"), nullptr));
    auto *window = qobject_cast<TMainForm *>(form.get());
    // A registered class that turns out not to be a TMainForm is reported with its actual class
    // name.
    if (!window)
        throw TRttiUtil::CastError(QStringLiteral("TComponent"), QStringLiteral("TMainForm"),
                                   QString::fromLatin1(form->metaObject()->className()));
    // Closing this window counts toward quitting the application, which lets exec return once no
    // other such window is open.
    window->setAttribute(Qt::WA_QuitOnClose, true);
    window->SetLogonOnShow(true);
    window->show();
    QApplication::exec();
}

bool TWindowedRun::CanOpenWindows()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Any one non-empty variable is enough. The check runs only on Unix systems other than macOS;
    // everywhere else a window is always assumed possible.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    return false;
#else
    return true;
#endif
}

QString TWindowedRun::NoDisplayMessage(const QString &programName)
{
    return programName
           + QStringLiteral(": no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                            "to run without a window, start it with arguments, for example \"")
           + programName + QStringLiteral(" session=<session file> logfile=<log file>\" (\"") + programName
           + QStringLiteral(" --help\" lists them).");
}
