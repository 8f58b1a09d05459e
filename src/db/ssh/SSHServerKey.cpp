#include "db/ssh/SSHServerKey.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <optional>

namespace {

// Reads the length-prefixed strings of an SSH wire encoding (RFC 4251).
class TWireReader
{
public:
    explicit TWireReader(const QByteArray &data) : m_data(data) {}

    std::optional<QByteArray> NextString()
    {
        if (m_data.size() - m_pos < 4)
            return std::nullopt;
        const quint32 length = qFromBigEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        if (length > quint32(m_data.size() - m_pos))
            return std::nullopt;
        QByteArray result = m_data.mid(m_pos, length);
        m_pos += length;
        return result;
    }

private:
    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

// Significant bits of an SSH "mpint" (big-endian, possibly with a leading
// zero byte that only carries the sign).
int MpintBitCount(const QByteArray &mpint)
{
    qsizetype first = 0;
    while (first < mpint.size() && mpint.at(first) == 0)
        ++first;
    if (first == mpint.size())
        return 0;
    int bits = int(mpint.size() - first) * 8;
    for (unsigned char top = static_cast<unsigned char>(mpint.at(first)); (top & 0x80) == 0; top <<= 1)
        --bits;
    return bits;
}

// RSA keys are as long as their modulus, DSA keys as their prime p; both sit
// at a fixed place after the algorithm name.
int MpintFieldBitCount(TWireReader &reader, int fieldsToSkip)
{
    for (int i = 0; i < fieldsToSkip; ++i)
        if (!reader.NextString())
            return 0;
    const std::optional<QByteArray> field = reader.NextString();
    return field ? MpintBitCount(*field) : 0;
}

int BitCountOf(const QString &keyType, TWireReader &reader)
{
    if (keyType == QLatin1String("ssh-rsa"))
        return MpintFieldBitCount(reader, 1); // e, then n
    if (keyType == QLatin1String("ssh-dss"))
        return MpintFieldBitCount(reader, 0); // p first
    if (keyType == QLatin1String("ssh-ed25519"))
        return 256;
    if (keyType == QLatin1String("ssh-ed448"))
        return 456;
    if (keyType == QLatin1String("ecdsa-sha2-nistp256"))
        return 256;
    if (keyType == QLatin1String("ecdsa-sha2-nistp384"))
        return 384;
    if (keyType == QLatin1String("ecdsa-sha2-nistp521"))
        return 521;
    return 0;
}

} // namespace

TSSHServerKey::TSSHServerKey(const QString &keyName, const QByteArray &publicBlob)
    : m_keyName(keyName)
{
    m_fingerprint = QString::fromLatin1(
        QCryptographicHash::hash(publicBlob, QCryptographicHash::Md5).toHex(':'));
    TWireReader reader(publicBlob);
    if (const std::optional<QByteArray> type = reader.NextString()) {
        m_keyType = QString::fromLatin1(*type);
        m_bitCount = BitCountOf(m_keyType, reader);
    }
}

QString TSSHServerKey::ConfirmationText() const
{
    return QStringLiteral("The authenticity of server can not be verified.\r\n"
                          "Fingerprint for the key received from server: ")
        + m_fingerprint + QStringLiteral(".\r\n") + QStringLiteral("Key length: ")
        + QString::number(m_bitCount) + QStringLiteral(" bits.\r\n")
        + QStringLiteral("Are you sure you want to continue connecting?");
}
