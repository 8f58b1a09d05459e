// Stored passwords: every password decrypts to itself, or is refused for a
// reason the routines name (a final code 0, a lone surrogate).
#include "FuzzSupport.h"
#include "app/AppException.h"
#include "app/CryptUtil.h"
#include "app/ExactText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString password = FuzzSupport::Utf16(data, size);
    try {
        const QString stored = CryptUtil::EncryptPassword(password);
        FUZZ_CHECK(CryptUtil::DecryptPassword(stored) == password, FuzzSupport::Hex(password));
        FUZZ_CHECK(CryptUtil::DecryptPassword(stored.toUpper()) == password, FuzzSupport::Hex(password));
    } catch (const AppException &e) {
        const bool endsInZero = password.endsWith(QChar(0));
        FUZZ_CHECK(endsInZero || ExactText::HasLoneSurrogate(password), FuzzSupport::Hex(password) + " " + e.message());
    }
    // Any stored text: a password or the hexadecimal error, never a crash.
    try {
        CryptUtil::DecryptPassword(QString::fromLatin1(FuzzSupport::Bytes(data, size)));
    } catch (const AppException &) {
    }
    return 0;
}
