/*
 * Drives an unattended conversion. Process reads the dry-run flag, then logs on to the source and
 * target factories, either from the arguments or from the SourceDB and TargetDB sections of the
 * session file. It then runs a workspace, a single session or one SQL file, in that order of
 * precedence. A TRunReport made in each Process follows every item, takes stop requests from
 * StopRequested and prints the closing summary, while CanContinue polls the signals between steps.
 * m_sessionFile is shared: Logon reads its sections, and RunWorkspace overwrites it with each
 * listed file before calling RunSession. Failures are noted in the outcome instead of ending the
 * run.
 */
#include "cli/DBConvertCmdLineProcessor.h"

#include "app/AppException.h"
#include "app/FileUtil.h"
#include "app/Logger.h"
#include "app/MyIniFile.h"
#include "cli/CmdLineHelp.h"
#include "cli/Console.h"
#include "cli/ConvertSessionCmdHandler.h"
#include "cli/RunReport.h"
#include "cli/StopSignals.h"
#include "db/DBLogon.h"
#include "db/DBLogonOption.h"
#include "db/DBObjectFactory.h"
#include "db/SqlExecutor.h"
#include "db/UniConnection.h"
#include "db/UniSqlExecutor.h"
#include "session/SessionObjectFactory.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// FileExists: a folder is not a file.
bool FileExists(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}

// The lines of a text file as a string list reads them: CR LF, LF or CR
// end a line, and a line end at the end of the text adds no empty line.
QStringList ReadLines(const QString &fileName)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    const QString text = FileUtil::ReadTextFile(fileName);
    // Splitting an empty text would give one empty line, so no lines are answered. Example:
    // "a\nb\n" splits into a, b and an empty last entry, which is then removed.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(lineEnd);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TDBLogon &LogonOf(TDBObjectFactory &factory)
{
    TDBLogon *logon = factory.GetLogon();
    // A factory without a logon raises, naming its kind, instead of being dereferenced.
    if (!logon)
        throw AppException(QStringLiteral("The %1 object factory has no logon.").arg(factory.GetKindName()));
    return *logon;
}

} // namespace

TDBConvertCmdLineProcessor::TDBConvertCmdLineProcessor() = default;

TDBConvertCmdLineProcessor::~TDBConvertCmdLineProcessor() = default;

void TDBConvertCmdLineProcessor::SetFactories(IAppDBObjectFactory *sourceDB, IAppDBObjectFactory *destDB,
                                              IAppConvertObjectFactory *sourceConvert,
                                              IAppConvertObjectFactory *destConvert,
                                              IAppSessionObjectFactory *sessions)
{
    SetSourceDBObjectFactory(sourceDB);
    SetDestDBObjectFactory(destDB);
    SetSourceConvertObjectFactory(sourceConvert);
    SetDestConvertObjectFactory(destConvert);
    SetSessionObjectFactory(sessions);
}

void TDBConvertCmdLineProcessor::SetSourceDBObjectFactory(IAppDBObjectFactory *factory)
{
    // dynamic_cast leaves the member null when the factory is not a TDBObjectFactory; Logon then
    // skips that side.
    m_sourceDB = dynamic_cast<TDBObjectFactory *>(factory);
}

void TDBConvertCmdLineProcessor::SetDestDBObjectFactory(IAppDBObjectFactory *factory)
{
    m_destDB = dynamic_cast<TDBObjectFactory *>(factory);
}

QString TDBConvertCmdLineProcessor::UsageText() const
{
    QList<CmdLineHelp::TSideParams> sides;
    const auto addSide = [&sides](const QString &side, TDBObjectFactory *factory) {
        // A side without a factory, a logon or a logon option is left out of the help.
        if (!factory || !factory->GetLogon() || !factory->GetLogon()->GetLogonOption())
            return;
        const TDBLogonOption *option = factory->GetLogon()->GetLogonOption();
        sides.append({side, option->GetDBType(), CmdLineHelp::ParamNames(option->GetCmdLineParams())});
    };
    addSide(QStringLiteral("Source"), m_sourceDB);
    // One factory that serves both sides is listed once, as Source.
    if (m_destDB != m_sourceDB)
        addSide(QStringLiteral("Target"), m_destDB);
    return CmdLineHelp::UsageText(CmdLineHelp::ProgramName(), sides);
}

void TDBConvertCmdLineProcessor::StopRequested()
{
    // Called from the event processing of the row loop, where nothing may
    // be raised: a log that cannot be written must not end the program.
    try {
        Logger()->Error(QStringLiteral("Stopped by %1.").arg(StopSignals()->SignalName()));
    } catch (const std::exception &) {
    }
    // Without a report, only the log line is written.
    if (!m_report)
        return;
    try {
        m_report->RequestStop();
    } catch (const std::exception &) {
        // The stop itself took effect; only its "Stopped" line was lost.
    }
}

bool TDBConvertCmdLineProcessor::CanContinue()
{
    // Polling delivers pending signals to StopRequested, so a stop that has just arrived is seen
    // by the check below. Without a report, the run always continues.
    if (StopSignals())
        StopSignals()->Poll();
    return !(m_report && m_report->StopRequested());
}

bool TDBConvertCmdLineProcessor::Process()
{
    // A fresh report for each Process, writing to this processor's console and outcome.
    m_report = std::make_unique<TRunReport>(Console(), Outcome());
    // The summary of whatever ran, also when the run ends in an exception.
    struct TPrintSummary {
        TRunReport &report;
        ~TPrintSummary() { report.PrintSummary(); }
    } printSummary{*m_report};

    // An invalid dryrun value ends the run before any logon, so no database is touched.
    if (!ReadDryRun()) {
        Outcome().Note(AppExitCode::Failed);
        return false;
    }
    // Read before Logon, because the logon may fall back to the sections of this file.
    m_sessionFile = ParamValue(QStringLiteral("session"));
    if (!Logon()) {
        Outcome().Note(AppExitCode::Failed);
        return false;
    }
    m_workspaceFile = ParamValue(QStringLiteral("workspace"));
    // A stop received during logon ends the run without running anything; Run then notes the
    // stopped code.
    if (!CanContinue())
        return true;
    if (!m_workspaceFile.isEmpty()) {
        RunWorkspace();
    } else if (!m_sessionFile.isEmpty()) {
        RunSession();
    } else {
        const QList<QPair<QString, QString>> sqlArguments = {
            {QStringLiteral("source_sql"), QStringLiteral("source")},
            {QStringLiteral("dest_sql"), QStringLiteral("dest")},
            {QStringLiteral("sql"), QStringLiteral("check")},
        };
        // Only the first non-empty one of source_sql, dest_sql and sql counts, in that order; the
        // others are ignored.
        for (const auto &[name, target] : sqlArguments) {
            const QString file = ParamValue(name);
            if (file.isEmpty())
                continue;
            if (m_dryRun) {
                // A check must change nothing, and a script cannot be
                // checked without being run.
                Logger()->Error(QStringLiteral("An SQL file is not run in a dry run: ") + file);
                Outcome().Note(AppExitCode::Failed);
                break;
            }
            m_sqlFile = file;
            m_sqlTarget = target;
            RunSqlFile();
            break;
        }
    }
    return true;
}

bool TDBConvertCmdLineProcessor::ReadDryRun()
{
    static const QStringList dryRun = {QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on")};
    static const QStringList run = {QString(), QStringLiteral("0"), QStringLiteral("false"), QStringLiteral("no"),
                                    QStringLiteral("off")};
    const QString value = ParamValue(QStringLiteral("dryrun")).trimmed();
    // Example: "Yes" matches without regard to case and sets a dry run. An absent or empty value
    // matches the empty entry of run. "2" is in neither list, so it fails.
    m_dryRun = dryRun.contains(value, Qt::CaseInsensitive);
    if (m_dryRun || run.contains(value, Qt::CaseInsensitive))
        return true;
    const QString message = QStringLiteral("dryrun=%1: give 1 to check every value and write nothing, or 0 to run. Nothing was run.")
                                .arg(value);
    Logger()->Error(message);
    // Also printed to standard error, so the refusal is visible without opening the log.
    Console().Err(message + QLatin1Char('\n'));
    return false;
}

bool TDBConvertCmdLineProcessor::HasLogonParams(const QStringList &params)
{
    for (const QString &line : params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = line.left(equals).toLower();
        // The lowercased name is searched for either word anywhere: SourceServer or
        // target_database count, while session or logfile do not.
        if (name.contains(QLatin1String("database")) || name.contains(QLatin1String("server")))
            return true;
    }
    return false;
}

bool TDBConvertCmdLineProcessor::SessionFileHasSection(const QString &section) const
{
    // Without a session file no section can be read, so logon by sections fails, as in a workspace
    // run without session=.
    if (m_sessionFile.isEmpty())
        return false;
    const QStringList sections = TMyIniFile(m_sessionFile).ReadSections();
    return sections.contains(section, Qt::CaseInsensitive);
}

bool TDBConvertCmdLineProcessor::Logon()
{
    // With no database factory at all there is nothing to log on, and the run goes on.
    if (!m_sourceDB && !m_destDB)
        return true;
    const bool byParams = HasLogonParams(Params());
    try {
        if (m_sourceDB && !LogonSource(byParams))
            return false;
        // A single factory shared by both sides logs on only once, as the source.
        if (m_destDB && m_destDB != m_sourceDB)
            return LogonTarget(byParams);
        return true;
    } catch (const std::exception &error) {
        Logger()->Error(ExceptionMessage(error));
        return false;
    }
}

bool TDBConvertCmdLineProcessor::ConvertsSessions() const
{
    return !ParamValue(QStringLiteral("session")).isEmpty() || !ParamValue(QStringLiteral("workspace")).isEmpty();
}

bool TDBConvertCmdLineProcessor::LogonSource(bool byParams)
{
    TDBLogon &logon = LogonOf(*m_sourceDB);
    if (byParams) {
        // Parameters do not say which side they are for; the processor does
        // when it converts (an SQL file may create its database on purpose).
        TDBLogonOption *option = logon.GetLogonOption();
        // With one shared factory the logon also serves the target, so it is not marked as the
        // source side. SQL-file runs leave the option as it is.
        if (option && ConvertsSessions())
            option->SetSourceSide(m_destDB != m_sourceDB);
        return logon.LogonByParams(Params());
    }
    if (SessionFileHasSection(QStringLiteral("SourceDB")))
        return logon.LogonByIni(m_sessionFile, QStringLiteral("SourceDB"));
    // With one shared factory, a session file that holds only a TargetDB section is enough.
    if (m_destDB == m_sourceDB && SessionFileHasSection(QStringLiteral("TargetDB")))
        return logon.LogonByIni(m_sessionFile, QStringLiteral("TargetDB"));
    Logger()->Error(QStringLiteral("Can not logon Source DB, no cmd params, no ini values."));
    return false;
}

bool TDBConvertCmdLineProcessor::LogonTarget(bool byParams)
{
    TDBLogon &logon = LogonOf(*m_destDB);
    if (byParams) {
        TDBLogonOption *option = logon.GetLogonOption();
        // Marked as the target side only when sessions are converted.
        if (option && ConvertsSessions())
            option->SetSourceSide(false);
        return logon.LogonByParams(Params());
    }
    if (SessionFileHasSection(QStringLiteral("TargetDB")))
        return logon.LogonByIni(m_sessionFile, QStringLiteral("TargetDB"));
    Logger()->Error(QStringLiteral("Can not logon Target DB, no cmd params, no ini values."));
    return false;
}

void TDBConvertCmdLineProcessor::RunWorkspace()
{
    if (!FileExists(m_workspaceFile)) {
        Logger()->Error(QStringLiteral("workspace file: ") + m_workspaceFile + QStringLiteral(" not exists."));
        Outcome().Note(AppExitCode::Failed);
        return;
    }
    Logger()->Info(m_workspaceFile);
    QStringList lines;
    try {
        lines = ReadLines(m_workspaceFile);
    } catch (const std::exception &error) {
        Logger()->Error(ExceptionMessage(error));
        Outcome().Note(AppExitCode::Failed);
        return;
    }
    // Stops between sessions on a stop request. A listed file that is missing or invalid notes a
    // failure inside RunSession, and the loop goes on with the next line.
    for (const QString &line : std::as_const(lines)) {
        if (!CanContinue())
            break;
        // Each line replaces m_sessionFile as it stands, without trimming.
        m_sessionFile = line;
        RunSession();
    }
}

void TDBConvertCmdLineProcessor::RunSession()
{
    if (!FileExists(m_sessionFile)) {
        Logger()->Error(QStringLiteral("session file: ") + m_sessionFile + QStringLiteral(" not exists."));
        Outcome().Note(AppExitCode::Failed);
        return;
    }
    Logger()->Info(m_sessionFile);
    TSessionObjectFactory *factory = SessionObjectFactory();
    // A null factory and a file the factory does not accept fail in the same way, before anything
    // is opened.
    if (!factory || !factory->IsSessionFile(m_sessionFile)) {
        Logger()->Error(QStringLiteral("invalid session file: ") + m_sessionFile);
        Outcome().Note(AppExitCode::Failed);
        return;
    }
    // A new handler for each session, so options cannot carry over from one session to the next.
    // An empty rejects value means the source rows are loaded.
    TConvertSessionCmdHandler handler(*factory);
    handler.SetRunReport(m_report.get());
    handler.SetDryRun(m_dryRun);
    handler.SetRejectsFile(ParamValue(QStringLiteral("rejects")).trimmed());
    try {
        if (!handler.Run(m_sessionFile, LogFile()))
            Outcome().Note(AppExitCode::Failed);
    } catch (const std::exception &error) {
        // A session that cannot be opened skips only itself, like a
        // missing one in a workspace.
        Logger()->Error(ExceptionMessage(error));
        Outcome().Note(AppExitCode::Failed);
    }
}

void TDBConvertCmdLineProcessor::RunSqlFile()
{
    TDBObjectFactory *factory = nullptr;
    // sql runs on the source when there is one, and on the target otherwise. For example, with no
    // source factory, sql=f runs f on the target.
    if (m_sqlTarget == QLatin1String("source"))
        factory = m_sourceDB;
    else if (m_sqlTarget == QLatin1String("dest"))
        factory = m_destDB;
    else
        factory = m_sourceDB ? m_sourceDB : m_destDB;
    if (!factory) {
        Logger()->Error(QStringLiteral("can not execute sql file, check your parameter sql/source_sql/dest_sql."));
        Outcome().Note(AppExitCode::Failed);
        return;
    }
    Logger()->Info(QStringLiteral("start execute sql."));
    try {
        std::unique_ptr<TUniSqlExecutor> executor = TDBObjectFactory::CreateSqlExecutor(factory->GetConnection());
        const QString sql = FileUtil::ReadTextFile(m_sqlFile);
        // The whole script is written to the log before it runs.
        Logger()->Info(sql);
        if (!executor->Execute(sql))
            Outcome().Note(AppExitCode::Failed);
    } catch (const std::exception &error) {
        Logger()->Error(QStringLiteral("exception: ") + ExceptionMessage(error));
        Outcome().Note(AppExitCode::Failed);
    }
    // Logged also after an exception, closing the start line.
    Logger()->Info(QStringLiteral("end execute sql."));
}
