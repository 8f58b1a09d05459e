#pragma once

// The wizard services' data viewer: what the pages' "..." buttons open.
#include <QString>
#include <functional>

class TDBObjectFactory;

namespace WizardServices {

// Shows the rows of one select statement on one side's connection: the
// desktop's data viewer, which the windowed run installs.
using TDataViewer = std::function<void(TDBObjectFactory *side, const QString &sql)>;
// An empty viewer removes the installed one.
void SetDataViewer(TDataViewer viewer);
bool HasDataViewer();
// Does nothing without a viewer or a side; the viewer's errors reach the caller.
void ShowData(TDBObjectFactory *side, const QString &sql);

} // namespace WizardServices
