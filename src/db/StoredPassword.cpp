/*
 * Applies the stored-password cipher in both directions. Empty text passes through unchanged
 * either way.
 */
#include "db/StoredPassword.h"

#include "app/CryptUtil.h"

namespace StoredPassword {

QString ToStored(const QString &password)
{
    return password.isEmpty() ? QString() : CryptUtil::EncryptPassword(password);
}

QString FromStored(const QString &storedText, bool encrypted)
{
    if (!encrypted || storedText.isEmpty())
        return storedText;
    return CryptUtil::DecryptPassword(storedText);
}

} // namespace StoredPassword
