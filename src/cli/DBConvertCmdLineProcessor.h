#pragma once

#include "cli/CmdLineProcessor.h"

#include <memory>

class TDBObjectFactory;
class TRunReport;

// The unattended run of this program: logs on to both databases (from
// logon parameters, or from the "SourceDB"/"TargetDB" sections of the
// session file), then runs a workspace, a session file or an SQL file.
class TDBConvertCmdLineProcessor : public TCmdLineProcessor
{
public:
    TDBConvertCmdLineProcessor();
    ~TDBConvertCmdLineProcessor() override;

    void SetFactories(IAppDBObjectFactory *sourceDB, IAppDBObjectFactory *destDB,
                      IAppConvertObjectFactory *sourceConvert, IAppConvertObjectFactory *destConvert,
                      IAppSessionObjectFactory *sessions) override;
    void SetSourceDBObjectFactory(IAppDBObjectFactory *factory);
    void SetDestDBObjectFactory(IAppDBObjectFactory *factory);
    void SetSourceConvertObjectFactory(IAppConvertObjectFactory *factory) { m_sourceConvert = factory; }
    void SetDestConvertObjectFactory(IAppConvertObjectFactory *factory) { m_destConvert = factory; }

    const QString &WorkspaceFile() const { return m_workspaceFile; }
    const QString &SessionFile() const { return m_sessionFile; }
    const QString &SqlFile() const { return m_sqlFile; }
    // "source", "dest" or "check".
    const QString &SqlTarget() const { return m_sqlTarget; }

    // Logon parameters are present when the name of some line (the text
    // before its first "="), lower-cased, contains "database" or "server".
    static bool HasLogonParams(const QStringList &params);

protected:
    bool Process() override;
    QString UsageText() const override;
    void StopRequested() override;

    bool Logon();
    void RunWorkspace();
    void RunSession();
    void RunSqlFile();

private:
    // The session file has the section (names compared without case).
    bool SessionFileHasSection(const QString &section) const;
    // A session or workspace run: each side's logon learns which side it is.
    bool ConvertsSessions() const;
    bool LogonSource(bool byParams);
    bool LogonTarget(bool byParams);
    // False once a stop was asked for: nothing further starts.
    bool CanContinue();
    // Reads "dryrun": 1, true, yes or on ask for a dry run; 0, false, no,
    // off or nothing for a run. Any other value is reported and answers
    // false: a check taken for a load must not write to the target.
    bool ReadDryRun();

    TDBObjectFactory *m_sourceDB = nullptr;
    TDBObjectFactory *m_destDB = nullptr;
    IAppConvertObjectFactory *m_sourceConvert = nullptr;
    IAppConvertObjectFactory *m_destConvert = nullptr;
    QString m_workspaceFile;
    QString m_sessionFile;
    QString m_sqlFile;
    QString m_sqlTarget;
    bool m_dryRun = false;
    std::unique_ptr<TRunReport> m_report;
};
