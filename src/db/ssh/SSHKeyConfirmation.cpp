/*
 * Holds the process-wide key confirmation in a function-local static that starts out as the
 * unattended answer; Install replaces it and Installed returns it.
 */
#include "db/ssh/SSHKeyConfirmation.h"

#include "db/ssh/UnattendedSSHKeyConfirmation.h"

namespace {

std::unique_ptr<TSSHKeyConfirmation> &InstalledConfirmation()
{
    static std::unique_ptr<TSSHKeyConfirmation> confirmation =
        std::make_unique<TUnattendedSSHKeyConfirmation>();
    return confirmation;
}

} // namespace

TSSHKeyConfirmation &TSSHKeyConfirmation::Installed()
{
    return *InstalledConfirmation();
}

void TSSHKeyConfirmation::Install(std::unique_ptr<TSSHKeyConfirmation> confirmation)
{
    // A null argument falls back to the unattended answer, so Installed never dereferences a null
    // pointer.
    if (!confirmation)
        confirmation = std::make_unique<TUnattendedSSHKeyConfirmation>();
    InstalledConfirmation() = std::move(confirmation);
}
