#pragma once

#include "db/ssh/SSHKeyConfirmation.h"

// Asks the user in a box whether an SSH server key seen for the first time
// may be trusted. Safe to call from a thread other than the window thread:
// the box is then shown on the window thread and the caller waits.
class TWindowSSHKeyConfirmation : public TSSHKeyConfirmation
{
public:
    bool ConfirmUnknownServerKey(const TSSHServerKey &key) override;
};
