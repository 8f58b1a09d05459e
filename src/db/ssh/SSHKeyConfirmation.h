#pragma once

#include "db/ssh/SSHServerKey.h"

#include <memory>

// Asks whether a server key seen for the first time may be trusted. The
// windowed run installs one that shows a box; without one installed the
// unattended answer applies.
class TSSHKeyConfirmation
{
public:
    virtual ~TSSHKeyConfirmation() = default;

    // True: trust the key and store it. Called on the thread that opens the
    // tunnel.
    virtual bool ConfirmUnknownServerKey(const TSSHServerKey &key) = 0;

    // The process-wide answer; the unattended one until another is installed.
    static TSSHKeyConfirmation &Installed();
    // Replaces the process-wide answer; null restores the unattended one.
    static void Install(std::unique_ptr<TSSHKeyConfirmation> confirmation);
};
