#include "app/AppException.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "app/ErrorReporter.h"
#include "app/Lumenbridge.h"
#include "app/Settings.h"
#include "cli/CliClassInit.h"
#include "db/DBClassInit.h"
#include "engine/EngineClassInit.h"
#include "schema/SchemaClassInit.h"
#include "session/SessionClassInit.h"
#include "ui/LumenbridgeApplication.h"
#include "ui/UiClassInit.h"
#include "ui/WindowedRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

// Any argument selects the unattended run, which never needs a display.
std::unique_ptr<QCoreApplication> CreateQtApplication(int &argc, char **argv, bool unattended)
{
    if (unattended)
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<TLumenbridgeApplication>(argc, argv);
}

// Every class the program creates by name, layer by layer: the factories
// of both sides and each kind's classes.
void RegisterClasses()
{
    RegisterDBClasses();
    RegisterSchemaClasses();
    RegisterEngineClasses();
    RegisterSessionClasses();
    RegisterCliClasses();
    RegisterUiClasses();
}

} // namespace

int main(int argc, char **argv)
{
    // Same rule as TApp::IsCommandLineMode, decided before Qt starts.
    const bool unattended = argc > 1;
    if (!unattended && !TWindowedRun::CanOpenWindows()) {
        // Qt would abort without a display; say so in one line instead.
        const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
        std::fprintf(stderr, "%s\n", qPrintable(TWindowedRun::NoDisplayMessage(program)));
        return TWindowedRun::NoDisplayExitCode;
    }
    auto qtApplication = CreateQtApplication(argc, argv, unattended);
    QCoreApplication::setApplicationName(QStringLiteral("Lumenbridge"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LB_VERSION));
    RegisterClasses();
    if (!unattended)
        InstallWindowedServices();

    try {
        Settings::LoadSettings();
        return TLumenbridge::GetInstance()->Run();
    } catch (const SilentAbort &) {
        return unattended ? AppExitCode::Stopped : 1;
    } catch (const std::exception &e) {
        // Start-up failed before the application could report it itself.
        ErrorReporter().ShowErrorReport(QString::fromUtf8(e.what()));
        return unattended ? AppExitCode::Stopped : 1;
    }
}
