/*
 * Refuses every server key it is asked about: it logs the host name, key type and MD5 fingerprint,
 * then answers false, so the key is neither trusted nor stored.
 */
#include "db/ssh/UnattendedSSHKeyConfirmation.h"

#include "app/Log.h"
#include "app/Logger.h"

bool TUnattendedSSHKeyConfirmation::ConfirmUnknownServerKey(const TSSHServerKey &key)
{
    TLog::GetLogger()->Error(
        QStringLiteral("SSH server key of \"%1\" refused: it is not stored yet and an unattended run "
                       "does not trust new keys (%2 key, MD5 fingerprint %3). Connect once from "
                       "the window and accept the key to store it.")
            .arg(key.KeyName(), key.KeyType(), key.Fingerprint()));
    return false;
}
