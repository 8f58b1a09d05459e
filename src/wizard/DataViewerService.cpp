#include "wizard/DataViewerService.h"

namespace {

WizardServices::TDataViewer &InstalledDataViewer()
{
    static WizardServices::TDataViewer viewer;
    return viewer;
}

} // namespace

namespace WizardServices {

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
    if (side && viewer)
        viewer(side, sql);
}

} // namespace WizardServices
