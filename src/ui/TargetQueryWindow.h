#pragma once

#include <QString>

// The window in which the wizards show a target table after a run: a
// target SQL window of its own (not a page of the main window) that runs
// the query, is shown modally and is freed when it closes.
namespace TargetQueryWindow {

// Returns when the window has closed.
void Show(const QString &sql);
// Makes Show the wizards' viewer of target queries.
void Install();

} // namespace TargetQueryWindow
