/*
 * Keeps the wizard's process-wide hooks in statics: the session save dialog, the current
 * conversion kind, the target query viewer, the data viewer and the SQL window opener. Each setter
 * replaces the stored value, and the Has and Can functions only test whether a callable is stored.
 * SessionManager picks the running application's manager, or else one of its own, and installs the
 * save dialog on it on every call. The Show and Open functions copy the stored callable before
 * calling it.
 */
#include "wizard/WizardServices.h"

#include "app/App.h"
#include "app/AppException.h"
#include "app/ConvertApp.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "session/SessionManager.h"
#include "wizard/SessionSaveDlg.h"

namespace {

ISessionSaveDialog *&InstalledDialog()
{
    // Not owned; null means SaveDialog falls back to the wizard's own dialog.
    static ISessionSaveDialog *dialog = nullptr;
    return dialog;
}

ISessionSaveDialog &SaveDialog()
{
    // Built on the first call to SaveDialog even when another dialog is installed, and kept until
    // the program ends.
    static TSessionSaveDlg ownDialog;
    return InstalledDialog() ? *InstalledDialog() : ownDialog;
}

// Stored as given and not owned; the caller keeps the kind alive while it is current.
const TConvertTypeOptions *currentKind = nullptr;

WizardServices::TTargetQueryViewer &InstalledViewer()
{
    static WizardServices::TTargetQueryViewer viewer;
    return viewer;
}

WizardServices::TDataViewer &InstalledDataViewer()
{
    static WizardServices::TDataViewer viewer;
    return viewer;
}

// Uses the application's manager only when the application is a TConvertApp whose manager is a
// TSessionManager; no application, another application type or another manager falls through to a
// static manager made on first need.
TSessionManager &ApplicationOrOwnManager()
{
    if (auto *app = dynamic_cast<TConvertApp *>(TApp::InstanceOrNull())) {
        if (auto *manager = dynamic_cast<TSessionManager *>(app->SessionManager()))
            return *manager;
    }
    static TSessionManager ownManager;
    return ownManager;
}

WizardServices::TSqlWindowOpener &InstalledSqlWindowOpener()
{
    static WizardServices::TSqlWindowOpener opener;
    return opener;
}

} // namespace

namespace WizardServices {

TSessionManager &SessionManager()
{
    TSessionManager &manager = ApplicationOrOwnManager();
    // Installed on each call, so a dialog set later with SetSaveDialog reaches the manager the
    // next time SessionManager is called.
    manager.SetSaveDialog(&SaveDialog());
    return manager;
}

void SetSaveDialog(ISessionSaveDialog *dialog)
{
    InstalledDialog() = dialog;
}

const TConvertTypeOptions *CurrentConvertType()
{
    return currentKind;
}

void SetCurrentConvertType(const TConvertTypeOptions *kind)
{
    currentKind = kind;
}

void SetTargetQueryViewer(TTargetQueryViewer viewer)
{
    InstalledViewer() = std::move(viewer);
}

bool HasTargetQueryViewer()
{
    return static_cast<bool>(InstalledViewer());
}

void ShowTargetQuery(const QString &sql)
{
    // The check comes before the copy, so a program without windows gets the error instead of
    // calling an empty function.
    if (!InstalledViewer())
        throw AppException(QStringLiteral("There is no window to show the target's rows in."));
    // A copy: the viewer may be replaced while its window is open.
    const TTargetQueryViewer viewer = InstalledViewer();
    viewer(sql);
}

QString TargetTableQuery(const QString &schema, const QString &table)
{
    // A name of only spaces counts as no table.
    if (table.trimmed().isEmpty())
        throw AppException(QStringLiteral("No target table is chosen."));
    TDBObjectFactory *target = DBObjectFactoryStore::DestDBObjectFactory();
    // A missing factory and a factory without a dictionary both give the same error.
    TDBDictionary *dictionary = target ? target->GetDictionary() : nullptr;
    if (!dictionary)
        throw AppException(QStringLiteral("There is no target database to show the table ") + table
                           + QStringLiteral(" of."));
    return dictionary->SelectAllSql(schema, table);
}

void SetDataViewer(TDataViewer viewer)
{
    InstalledDataViewer() = std::move(viewer);
}

bool HasDataViewer()
{
    return static_cast<bool>(InstalledDataViewer());
}

void ShowData(TDBObjectFactory *side, const QString &sql)
{
    // A copy: the viewer may be replaced while its window is open.
    const TDataViewer viewer = InstalledDataViewer();
    // Unlike ShowTargetQuery, a missing viewer or side is silently ignored here.
    if (side && viewer)
        viewer(side, sql);
}

void SetSqlWindowOpener(TSqlWindowOpener opener)
{
    InstalledSqlWindowOpener() = std::move(opener);
}

bool CanOpenSqlWindow()
{
    return static_cast<bool>(InstalledSqlWindowOpener());
}

void OpenSqlWindow(TSqlWindowSide side, const QString &sql)
{
    // A copy: the opener may be replaced while its window opens.
    const TSqlWindowOpener opener = InstalledSqlWindowOpener();
    if (opener)
        opener(side, sql);
}

} // namespace WizardServices
