/*
 * Compares TSSHServerKey with ssh-keygen on keys generated during the test: the MD5 fingerprint,
 * bit count and type name must agree. The confirmation text must keep its fixed wording. Damaged
 * encodings must give a zero length and a fingerprint of normal shape. Keys are made by
 * GenerateKey in a temporary folder, so these tests need ssh-keygen on the path.
 */
#include "db/ssh/SSHKeyTool.h"
#include "db/ssh/SSHServerKey.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TKeyCase
{
    const char *name;
    const char *type;
    int bits; // 0: the type's only size
};

class SSHServerKeyTest : public ::testing::TestWithParam<TKeyCase>
{
};

// Lengths that are not whole bytes (1031, 521) catch a bit count taken from
// the byte length of the number.
TEST_P(SSHServerKeyTest, FingerprintAndLengthMatchOpenSsh)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString publicFile = GenerateKey(folder.filePath(QStringLiteral("key")),
                                           QString::fromLatin1(GetParam().type), GetParam().bits);
    ASSERT_FALSE(publicFile.isEmpty()) << "ssh-keygen failed";
    const TKeygenListing expected = KeygenListing(publicFile);
    ASSERT_GT(expected.Bits, 0);

    // The blob is the decoded base64 of the public key file, the same bytes ssh-keygen
    // fingerprints.
    const TSSHServerKey key(QStringLiteral("db.example.com"), PublicKeyBlob(publicFile));

    EXPECT_EQ(key.Fingerprint(), expected.Md5Fingerprint);
    EXPECT_EQ(key.BitCount(), expected.Bits);
    // The expected type is the first word of the public key file, such as "ssh-rsa" or
    // "ecdsa-sha2-nistp256".
    EXPECT_EQ(key.KeyType(), PublicKeyText(publicFile).section(QLatin1Char(' '), 0, 0));
    EXPECT_EQ(key.KeyName(), QStringLiteral("db.example.com"));
}

INSTANTIATE_TEST_SUITE_P(KeyTypes, SSHServerKeyTest,
                         ::testing::Values(TKeyCase{"Rsa2048", "rsa", 2048}, TKeyCase{"Rsa1031", "rsa", 1031},
                                           TKeyCase{"Ed25519", "ed25519", 0},
                                           TKeyCase{"Ecdsa256", "ecdsa", 256},
                                           TKeyCase{"Ecdsa384", "ecdsa", 384},
                                           TKeyCase{"Ecdsa521", "ecdsa", 521}),
                         [](const ::testing::TestParamInfo<TKeyCase> &info) { return std::string(info.param.name); });

TEST(SSHServerKeyTextTest, ConfirmationTextHasTheFixedWording)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A fixed 1024-bit RSA key, so the expected text can state its length literally.
    const QString publicFile = GenerateKey(folder.filePath(QStringLiteral("key")), QStringLiteral("rsa"), 1024);
    ASSERT_FALSE(publicFile.isEmpty());
    const TSSHServerKey key(QStringLiteral("host"), PublicKeyBlob(publicFile));

    EXPECT_EQ(key.ConfirmationText(),
              QStringLiteral("The authenticity of server can not be verified.\r\n"
                             "Fingerprint for the key received from server: ")
                  + KeygenListing(publicFile).Md5Fingerprint
                  + QStringLiteral(".\r\nKey length: 1024 bits.\r\nAre you sure you want to continue connecting?"));
}

TEST(SSHServerKeyTextTest, DamagedEncodingGivesNoLengthInsteadOfReadingPastTheEnd)
{
    QByteArray rsaHeader("\0\0\0\7ssh-rsa\0\0\0\3\1\0\1\0\0\1\1", 21); // modulus length 257, no modulus
    const struct
    {
        QByteArray blob;
        const char *type;
    } cases[] = {{QByteArray(), ""}, {QByteArray("\0\0\0", 3), ""}, {QByteArray("\0\0\0\x50ssh", 7), ""}, {rsaHeader, "ssh-rsa"}};
    for (const auto &c : cases) {
        // Built straight from the bytes, with no ssh-keygen involved, so only the class's own
        // parsing is tested.
        const TSSHServerKey key(QStringLiteral("host"), c.blob);
        EXPECT_EQ(key.BitCount(), 0) << c.blob.toHex().constData();
        EXPECT_EQ(key.KeyType(), QLatin1String(c.type)) << c.blob.toHex().constData();
        EXPECT_EQ(key.Fingerprint().size(), 47); // 16 pairs and 15 colons, whatever the input
    }
}

} // namespace
