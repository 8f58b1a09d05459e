/*
 * Keeps the single application object in a file-wide pointer and picks its run. With more than one
 * argument it runs the unattended RunCommandLine, which reports an exit code. Otherwise it runs
 * RunWindowed inside an error-level file log and exception statistics, and always undoes both
 * afterwards. HandleException logs a message and, only in the windowed run, shows a report built
 * from that message and the system information.
 */
#include "app/App.h"

#include "app/AppException.h"
#include "app/AppServices.h"
#include "app/ErrorReporter.h"
#include "app/ExceptionStat.h"
#include "app/FileLogAppender.h"
#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/Settings.h"
#include "app/SystemUtil.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

namespace {
TApp *g_instance = nullptr;
}

TApp::TApp()
    : m_appName(AppNameFromExecutable(QCoreApplication::applicationFilePath())),
      m_arguments(QCoreApplication::arguments())
{
}

TApp::~TApp()
{
    // Clears the pointer only when it still names this object, so destroying another instance
    // leaves the registered one in place.
    if (g_instance == this)
        g_instance = nullptr;
}

TApp *TApp::GetInstance()
{
    if (!g_instance)
        throw AppException(QStringLiteral("TApp not create."));
    return g_instance;
}

TApp *TApp::InstanceOrNull()
{
    return g_instance;
}

void TApp::SetInstance(TApp *instance)
{
    g_instance = instance;
}

QString TApp::AppNameFromExecutable(const QString &executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // Example: "/opt/bin/conv.exe" gives "conv.exe", then "conv". The first ".exe" anywhere is
    // cut, so "a.exe.b" gives "a.b".
    const int at = name.indexOf(QStringLiteral(".exe"));
    if (at >= 0)
        name.remove(at, 4);
    return name;
}

bool TApp::IsCommandLineMode() const
{
    return HasCommandLineArguments(m_arguments);
}

int TApp::Run()
{
    TLog::GetLogger()->Debug(QStringLiteral("Start ") + m_appName);
    // The program path counts as an argument: ["conv"] runs windowed, while ["conv", "job.ini"]
    // runs unattended.
    if (IsCommandLineMode()) {
        try {
            RunCommandLine();
        } catch (const std::exception &e) {
            // The processor could not even report its own failure.
            m_exitCode = AppExitCode::Stopped;
            TLog::GetLogger()->Debug(QString::fromUtf8(e.what()));
        }
        // The boolean from RunCommandLine is dropped; only the code set through SetExitCode, or
        // Stopped, is returned.
        return m_exitCode;
    }
    RunWindowedWithExceptionLog();
    return AppExitCode::Success;
}

void TApp::RunWindowedWithExceptionLog()
{
    // Set first so that HandleException shows its report for any error of the windowed run.
    m_isWindowed = true;
    m_exceptionLog = std::make_unique<TFileLogAppender>(Settings::ExceptionLogFile());
    m_exceptionLog->SetErrorLevel();
    TLog::GetLogger()->AddAppender(m_exceptionLog.get());
    TExceptionStat::Attach();
    // Undoes the setup in reverse order even when RunWindowed raises. The appender leaves the
    // logger before it is destroyed, so the logger never keeps a freed pointer.
    struct Detach {
        TApp *app;
        ~Detach()
        {
            TExceptionStat::Detach();
            TLog::GetLogger()->RemoveAppender(app->m_exceptionLog.get());
            app->m_exceptionLog.reset();
        }
    } detach{this};
    RunWindowed();
}

bool TApp::RunCommandLine()
{
    return false;
}

void TApp::GetSystemInfo(QString &info) const
{
    info = QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ')
           + QSysInfo::kernelVersion() + QStringLiteral(")") + QStringLiteral("\r\n")
           + QStringLiteral("System Language: ") + SystemUtil::SystemLanguageName() + QStringLiteral("\r\n")
           + QStringLiteral("System Decimal Separator: ") + SystemUtil::LocaleDecimalSeparator();
}

QString TApp::ErrorReportText(const QString &message) const
{
    QString info;
    GetSystemInfo(info);
    return QStringLiteral("Exception: ") + message + QStringLiteral("\r\n\r\nSystem Info: ") + info;
}

void TApp::HandleException(const QString &message)
{
    TLog::GetLogger()->Error(message);
    if (m_isWindowed)
        ErrorReporter().ShowErrorReport(ErrorReportText(message));
    TExceptionStat::ClearLog();
}

bool IsWindowedApp()
{
    TApp *app = TApp::InstanceOrNull();
    return app && app->IsWindowed();
}
