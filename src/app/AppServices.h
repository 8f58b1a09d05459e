#pragma once

#include "app/Object.h"

#include <QString>

// What the application object needs of the long-lived services that live in
// higher layers. Each service class derives from its interface here and is
// registered by name (see AppServiceNames); the application creates it
// through TRttiUtil, so this layer never includes the higher ones.

// A side's database object factory: its logon, dictionary and executor.
class IAppDBObjectFactory : public TObject
{
public:
    // After-construction step: bind the factory to one database kind.
    virtual void InitForKind(const QString &kindName) = 0;
    virtual QString KindName() const = 0;
    virtual QString KindDescription() const = 0;
    virtual bool IsConnected() const = 0;
    virtual QString ServerVersion() const = 0;
    // The logon option of the factory's logon (a TLogonOption).
    virtual TObject *LogonOption() const = 0;
    // The access-layer connection of the factory's logon.
    virtual TObject *Connection() const = 0;
};

// A side's convert object factory (readers, writers, date parsers).
class IAppConvertObjectFactory : public TObject
{
public:
    virtual void SetConnection(TObject *connection) = 0;
};

// Creates the session objects of every session kind by role name.
class IAppSessionObjectFactory : public TObject
{
};

// Writes batch files and the logon sections they need.
class IAppBatchFileCreator : public TObject
{
public:
    virtual void SetLogonOptions(TObject *sourceLogonOption, TObject *destLogonOption) = 0;
    // The batch-file dialog preset with a saved session file; nothing where
    // there is no window.
    virtual void ShowDialogFor(const QString &) {}
};

// Saves and loads session files and keeps the recent-file lists.
class IAppSessionManager : public TObject
{
public:
    virtual void SetBatchFileCreator(IAppBatchFileCreator *creator) = 0;
};

// Exit codes of the unattended run, most severe last in precedence order:
// Stopped wins over Failed, Failed over Rejected.
namespace AppExitCode {
// The logons succeeded and every row of every item arrived.
constexpr int Success = 0;
// A failed logon, a missing or invalid file, a failed SQL file or item.
constexpr int Failed = 1;
// Every item completed, some rows were rejected within the allowed count.
constexpr int Rejected = 2;
// Stopped by a signal, or a fatal error ended the run.
constexpr int Stopped = 3;
} // namespace AppExitCode

// The unattended run of the command line.
class IAppCmdLineProcessor : public TObject
{
public:
    virtual void SetFactories(IAppDBObjectFactory *sourceDB, IAppDBObjectFactory *destDB,
                              IAppConvertObjectFactory *sourceConvert, IAppConvertObjectFactory *destConvert,
                              IAppSessionObjectFactory *sessions) = 0;
    virtual bool Run() = 0;
    // The process exit code of the last Run (AppExitCode).
    virtual int ExitCode() const { return AppExitCode::Success; }
};

// The windowed run: shows the main form and runs the message loop until it
// closes. Installed by the user-interface layer.
class IAppWindowedRun : public TObject
{
public:
    virtual void RunMainWindow(const QString &title) = 0;
};

namespace AppServiceNames {
inline const QString DBObjectFactory = QStringLiteral("UDBObjectFactory.TDBObjectFactory");
inline const QString DBConvertObjectFactory = QStringLiteral("UDBConvertObjectFactory.TDBConvertObjectFactory");
inline const QString DBToDBSessionObjectFactory = QStringLiteral("UDBToDBSessionObjectFactory.TDBToDBSessionObjectFactory");
inline const QString LogonBatchFileCreator = QStringLiteral("ULogonBatchFileCreator.TLogonBatchFileCreator");
inline const QString SessionManager = QStringLiteral("USessionManager.TSessionManager");
inline const QString DBConvertCmdLineProcessor = QStringLiteral("UDBConvertCmdLineProcessor.TDBConvertCmdLineProcessor");
inline const QString WindowedRun = QStringLiteral("UWindowedRun.TWindowedRun");
} // namespace AppServiceNames
