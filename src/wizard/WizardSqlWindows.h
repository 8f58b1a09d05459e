#pragma once

#include <QString>
#include <functional>

// The main window's SQL windows, as the wizard's pages reach them: the
// desktop installs an opener that opens a statement in a new SQL window of
// one side and runs it. A program without the main window (a test, a tool)
// has none, and the pages leave the buttons that need one hidden.
namespace WizardServices {

enum class TSqlWindowSide { Source, Target };
using TSqlWindowOpener = std::function<void(TSqlWindowSide side, const QString &sql)>;

// An empty opener uninstalls.
void SetSqlWindowOpener(TSqlWindowOpener opener);
bool CanOpenSqlWindow();
// Does nothing without an opener.
void OpenSqlWindow(TSqlWindowSide side, const QString &sql);

} // namespace WizardServices
