#pragma once

#include <QString>

// The rules for passwords kept in profiles and ini files: written through
// the stored-password cipher, read back through it only when the entry says
// it was written that way (older profiles held clear text).
namespace StoredPassword {

// The text to store for a password: empty for an empty password.
QString ToStored(const QString &password);
// The password of a stored text: deciphered when encrypted is true and the
// text is not empty, else the text as it is. A damaged text raises
// "Error: not a Hex String".
QString FromStored(const QString &storedText, bool encrypted);

} // namespace StoredPassword
