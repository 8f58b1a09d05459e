/*
 * Keeps one process-wide dialog maker: Install replaces it, and Create calls it.
 */
#include "schema/CreateTableDialog.h"

#include "app/AppException.h"

namespace {

TCreateTableDialog::Maker &InstalledMaker()
{
    static TCreateTableDialog::Maker maker;
    return maker;
}

} // namespace

void TCreateTableDialog::Install(Maker maker)
{
    InstalledMaker() = std::move(maker);
}

bool TCreateTableDialog::IsInstalled()
{
    return static_cast<bool>(InstalledMaker());
}

std::unique_ptr<TCreateTableDialog> TCreateTableDialog::Create()
{
    // An empty std::function converts to false, so a run that never called Install lands here.
    if (!IsInstalled())
        throw AppException(QStringLiteral("The create-table dialog is not available in a run without windows."));
    return InstalledMaker()();
}
