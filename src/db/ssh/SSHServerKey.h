#pragma once

#include <QByteArray>
#include <QString>

// What the user is shown about a server key that is not stored yet: where
// it came from and how to recognise it.
class TSSHServerKey
{
public:
    // keyName: the name the key is stored under (the SSH host name).
    // publicBlob: the key's public SSH encoding ("ssh-rsa", "ssh-ed25519", ...).
    TSSHServerKey(const QString &keyName, const QByteArray &publicBlob);

    const QString &KeyName() const { return m_keyName; }
    // The algorithm name at the head of the public encoding.
    const QString &KeyType() const { return m_keyType; }
    // MD5 of the public encoding as lower-case hexadecimal pairs joined by ":".
    const QString &Fingerprint() const { return m_fingerprint; }
    // Size of the key in bits; 0 for an algorithm this program does not know.
    int BitCount() const { return m_bitCount; }

    // The question put to the user before an unknown key is trusted.
    QString ConfirmationText() const;

private:
    QString m_keyName;
    QString m_keyType;
    QString m_fingerprint;
    int m_bitCount = 0;
};
