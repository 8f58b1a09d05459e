#pragma once

#include <QString>
#include <functional>

class ISessionSaveDialog;
class TConvertTypeOptions;
class TDBObjectFactory;
class TSessionManager;

// What the wizards need of the application: its session manager, with the
// wizard's save dialog installed.
namespace WizardServices {

// The application's session manager; a wizard opened without the
// application (a test, a tool) gets one of its own. The save dialog is
// installed on first use.
TSessionManager &SessionManager();
// Replaces the save dialog (not owned); null restores the wizard's own.
void SetSaveDialog(ISessionSaveDialog *dialog);
// The kind of the wizard that was made last and is still open; null
// without one. Parts of the pages that depend on the kind read it.
const TConvertTypeOptions *CurrentConvertType();
void SetCurrentConvertType(const TConvertTypeOptions *kind);

// Shows what a query on the target answers in a window of its own: the
// desktop layer installs a viewer that opens a target SQL window with the
// text, runs it, shows it modally and frees it when it closes.
using TTargetQueryViewer = std::function<void(const QString &sql)>;
// An empty viewer uninstalls.
void SetTargetQueryViewer(TTargetQueryViewer viewer);
bool HasTargetQueryViewer();
// Raises when no viewer is installed (a program without windows).
void ShowTargetQuery(const QString &sql);
// "select * from " + the table's schema-qualified name, quoted the target
// kind's way; raises when there is no target side.
QString TargetTableQuery(const QString &schema, const QString &table);

// Shows the rows of one select statement on one side's connection: the
// desktop's data viewer, which the windowed run installs. The pages' "..."
// buttons open it.
using TDataViewer = std::function<void(TDBObjectFactory *side, const QString &sql)>;
// An empty viewer removes the installed one.
void SetDataViewer(TDataViewer viewer);
bool HasDataViewer();
// Does nothing without a viewer or a side; the viewer's errors reach the caller.
void ShowData(TDBObjectFactory *side, const QString &sql);

// The main window's SQL windows: the desktop installs an opener that opens
// a statement in a new SQL window of one side and runs it. Without one (a
// test, a tool) the pages leave the buttons that need it hidden.
enum class TSqlWindowSide { Source, Target };
using TSqlWindowOpener = std::function<void(TSqlWindowSide side, const QString &sql)>;
// An empty opener uninstalls.
void SetSqlWindowOpener(TSqlWindowOpener opener);
bool CanOpenSqlWindow();
// Does nothing without an opener.
void OpenSqlWindow(TSqlWindowSide side, const QString &sql);

} // namespace WizardServices
