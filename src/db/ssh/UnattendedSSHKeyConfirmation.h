#pragma once

#include "db/ssh/SSHKeyConfirmation.h"

// Nobody can look at a fingerprint during an unattended run, so a key that
// is not stored yet is refused; the log says why and how to fix it.
class TUnattendedSSHKeyConfirmation : public TSSHKeyConfirmation
{
public:
    bool ConfirmUnknownServerKey(const TSSHServerKey &key) override;
};
