#pragma once

#include "app/AppServices.h"
#include "app/FileLogAppender.h"

#include <QString>
#include <QStringList>
#include <memory>

class TFileLogAppender;

// Root of the running program: decides between the unattended and the
// windowed run, owns the long-lived services and tears them down again.
// Only the leaf class of the chain is ever instantiated.
class TApp : public TObject
{
public:
    ~TApp() override;

    // The one instance; raises "TApp not create." when there is none.
    static TApp *GetInstance();
    // The instance or null, without raising.
    static TApp *InstanceOrNull();

    // True when the process was started with at least one argument.
    virtual bool IsCommandLineMode() const;
    // The program's arguments, the program itself first (from Qt at construction).
    const QStringList &Arguments() const { return m_arguments; }
    void SetArguments(const QStringList &arguments) { m_arguments = arguments; }
    // Answers the process exit code: AppExitCode's for the unattended run,
    // 0 after the windowed run.
    virtual int Run();
    virtual bool RunCommandLine();
    virtual void RunWindowed() = 0;
    virtual void GetSystemInfo(QString &info) const;

    // Logs an exception of the windowed run and shows the error report.
    void HandleException(const QString &message);
    // "Exception: " + message + two line breaks + "System Info: " + information.
    QString ErrorReportText(const QString &message) const;

    bool IsWindowed() const { return m_isWindowed; }
    const QString &AppName() const { return m_appName; }
    IAppSessionObjectFactory *SessionObjectFactory() const { return m_sessionObjectFactory.get(); }

    static bool HasCommandLineArguments(const QStringList &arguments) { return arguments.size() > 1; }
    // The executable's file name without folder and with the first ".exe" removed.
    static QString AppNameFromExecutable(const QString &executablePath);

protected:
    TApp();
    static void SetInstance(TApp *instance);
    // The exit code the unattended run reports (set by RunCommandLine).
    void SetExitCode(int exitCode) { m_exitCode = exitCode; }

    std::unique_ptr<IAppSessionObjectFactory> m_sessionObjectFactory;

private:
    void RunWindowedWithExceptionLog();

    bool m_isWindowed = false;
    int m_exitCode = AppExitCode::Success;
    std::unique_ptr<TFileLogAppender> m_exceptionLog;
    QString m_appName;
    QStringList m_arguments;
};

// True when an application instance exists and runs windowed.
bool IsWindowedApp();
