#include "wizard/WizardSqlWindows.h"

namespace {

WizardServices::TSqlWindowOpener &InstalledOpener()
{
    static WizardServices::TSqlWindowOpener opener;
    return opener;
}

} // namespace

namespace WizardServices {

void SetSqlWindowOpener(TSqlWindowOpener opener)
{
    InstalledOpener() = std::move(opener);
}

bool CanOpenSqlWindow()
{
    return static_cast<bool>(InstalledOpener());
}

void OpenSqlWindow(TSqlWindowSide side, const QString &sql)
{
    // A copy: the opener may be replaced while its window opens.
    const TSqlWindowOpener opener = InstalledOpener();
    if (opener)
        opener(side, sql);
}

} // namespace WizardServices
