#pragma once

#include "app/AppServices.h"
#include "cli/RunOutcome.h"

#include <QString>
#include <QStringList>
#include <memory>

class TConsole;
class TFileLogAppender;
class TLogger;
class TSessionObjectFactory;
class TStopSignals;

// The unattended run of the program's arguments. Every argument, as the
// platform's argument splitting delivers it, is one "name=value" line of
// Params; values are looked up by name without regard to case, the first
// occurrence counting. Everything the run reports goes to the "cmdline"
// logger, whose file is the "logfile" argument.
//
// Besides its log the run answers an exit code (AppExitCode), prints usage
// and version for "--help" and "--version", and turns SIGINT, SIGTERM and
// SIGHUP into a stop request.
class TCmdLineProcessor : public IAppCmdLineProcessor
{
public:
    TCmdLineProcessor();
    ~TCmdLineProcessor() override;

    // The arguments without the program itself; by default the Qt
    // application's.
    void SetArguments(const QStringList &arguments) { m_arguments = arguments; }
    // Not owned; the process's standard streams by default.
    void SetConsole(TConsole *console) { m_console = console; }
    void SetSessionObjectFactory(IAppSessionObjectFactory *factory);

    // "--help" or "--version": the text on standard output, exit code 0.
    // Otherwise LoadParams, then Process inside an exception guard; an
    // exception is logged (Error) and the answer is false.
    bool Run() override;
    int ExitCode() const override { return m_outcome.ExitCode(); }

    const QStringList &Params() const { return m_params; }
    const QString &LogFile() const { return m_logFile; }
    TLogger *Logger() const { return m_logger; }
    TSessionObjectFactory *SessionObjectFactory() const { return m_sessionObjectFactory; }
    // The trimmed value of the first line whose name (the text before the
    // first "=") equals the name without regard to case; lines without "="
    // never match.
    QString ParamValue(const QString &name) const;

protected:
    virtual bool Process() { return false; }
    // The usage text that "--help" prints.
    virtual QString UsageText() const;
    // A stop signal arrived: the run is to end as soon as it can.
    virtual void StopRequested() {}

    // False when there are no arguments. Otherwise fills Params and
    // LogFile and adds a file appender (level Info) for LogFile to the
    // "cmdline" logger; without "logfile" the appender drops everything.
    bool LoadParams();
    TRunOutcome &Outcome() { return m_outcome; }
    TConsole &Console() const;
    // While Run runs Process; null otherwise.
    TStopSignals *StopSignals() const { return m_stopSignals.get(); }

private:
    bool HandleInfoRequest();
    // A log file that cannot be written: the run is refused before it
    // starts, with the reason on standard error.
    bool CheckLogFile();
    void RemoveAppender();

    QStringList m_arguments;
    QStringList m_params;
    QString m_logFile;
    TSessionObjectFactory *m_sessionObjectFactory = nullptr;
    TLogger *m_logger = nullptr;
    std::unique_ptr<TFileLogAppender> m_appender;
    std::unique_ptr<TStopSignals> m_stopSignals;
    TConsole *m_console = nullptr;
    TRunOutcome m_outcome;
};
