/*
 * Runs the program's arguments unattended. Run answers --help and --version first. Otherwise it
 * copies the arguments into Params, attaches a file appender for logfile to the cmdline logger,
 * checks that this file can be written, and calls Process with stop signals installed. The outcome
 * gathers exit codes from every step and is reset at each Run. The appender is removed before it
 * is replaced or destroyed, so the logger never keeps a pointer to a freed appender.
 */
#include "cli/CmdLineProcessor.h"

#include "app/AppException.h"
#include "app/FileLogAppender.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/VersionUtil.h"
#include "cli/CmdLineHelp.h"
#include "cli/Console.h"
#include "cli/StopSignals.h"
#include "db/LogonParamUtil.h"
#include "session/SessionObjectFactory.h"

#include <QCoreApplication>
#include <QFile>

namespace {

QStringList ProcessArguments()
{
    if (!QCoreApplication::instance())
        return {};
    // mid(1) drops the first argument, which is the program path.
    return QCoreApplication::arguments().mid(1);
}

} // namespace

TCmdLineProcessor::TCmdLineProcessor() : m_arguments(ProcessArguments()) {}

TCmdLineProcessor::~TCmdLineProcessor()
{
    RemoveAppender();
}

void TCmdLineProcessor::SetSessionObjectFactory(IAppSessionObjectFactory *factory)
{
    // A factory of any other type is stored as null.
    m_sessionObjectFactory = dynamic_cast<TSessionObjectFactory *>(factory);
}

TConsole &TCmdLineProcessor::Console() const
{
    return m_console ? *m_console : TConsole::Standard();
}

QString TCmdLineProcessor::ParamValue(const QString &name) const
{
    return LogonParamUtil::ParamValue(m_params, name);
}

QString TCmdLineProcessor::UsageText() const
{
    return CmdLineHelp::UsageText(CmdLineHelp::ProgramName(), {});
}

bool TCmdLineProcessor::HandleInfoRequest()
{
    // An argument matches only when it is exactly --help. Help is checked before version, so when
    // both are given only the usage is printed.
    if (m_arguments.contains(CmdLineHelp::HelpArgument())) {
        Console().Out(UsageText());
        return true;
    }
    if (m_arguments.contains(CmdLineHelp::VersionArgument())) {
        Console().Out(CmdLineHelp::VersionText(
            VersionUtil::GetFileVersionText(QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                                         : QString())));
        return true;
    }
    return false;
}

bool TCmdLineProcessor::LoadParams()
{
    if (m_arguments.isEmpty())
        return false;
    // Removing the previous appender first keeps a repeated Run from attaching two appenders to
    // the shared logger.
    RemoveAppender();
    m_params = m_arguments;
    m_logFile = ParamValue(QStringLiteral("logfile"));
    m_logger = TLog::GetLogger(QStringLiteral("cmdline"));
    m_appender = std::make_unique<TFileLogAppender>(m_logFile);
    m_appender->SetInfoLevel();
    m_logger->AddAppender(m_appender.get());
    return true;
}

bool TCmdLineProcessor::CheckLogFile()
{
    if (m_logFile.isEmpty())
        return true;
    QFile file(m_logFile);
    // Opening for append creates a missing file and leaves the text of an existing log in place.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    Console().Err(QStringLiteral("Cannot open log file \"%1\". %2\n").arg(m_logFile, file.errorString()));
    return false;
}

void TCmdLineProcessor::RemoveAppender()
{
    if (m_logger && m_appender)
        m_logger->RemoveAppender(m_appender.get());
    m_appender.reset();
}

bool TCmdLineProcessor::Run()
{
    m_outcome.Reset();
    if (HandleInfoRequest())
        return true;
    if (!LoadParams())
        return false;
    if (!CheckLogFile()) {
        m_outcome.Note(AppExitCode::Failed);
        return false;
    }
    // Signals are caught only from here on, after the log file check; the reset below removes the
    // handler again.
    m_stopSignals = std::make_unique<TStopSignals>([this] { StopRequested(); });
    bool result = false;
    try {
        result = Process();
    } catch (const std::exception &error) {
        // Whatever escapes the run's own handling ends it: a fatal error.
        m_outcome.Note(AppExitCode::Stopped);
        try {
            m_logger->Error(ExceptionMessage(error));
        } catch (const std::exception &logError) {
            Console().Err(ExceptionMessage(error) + QLatin1Char('\n') + ExceptionMessage(logError) + QLatin1Char('\n'));
        }
    }
    // A signal that arrived after Process last polled is noted here, so the run still ends with
    // the stopped exit code.
    m_stopSignals->Poll();
    if (m_stopSignals->Received())
        m_outcome.Note(AppExitCode::Stopped);
    m_stopSignals.reset();
    return result;
}
