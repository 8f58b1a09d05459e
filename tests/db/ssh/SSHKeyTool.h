#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// What OpenSSH's own ssh-keygen says about a public key file, to check our
// fingerprints and key lengths against an independent implementation.
struct TKeygenListing
{
    int Bits = 0;
    QString Md5Fingerprint; // without the "MD5:" prefix
};

inline QString RunKeygen(const QStringList &arguments)
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), arguments);
    if (!keygen.waitForFinished(60000) || keygen.exitStatus() != QProcess::NormalExit
        || keygen.exitCode() != 0)
        return {};
    return QString::fromUtf8(keygen.readAllStandardOutput());
}

inline TKeygenListing KeygenListing(const QString &publicKeyFile)
{
    const QString output =
        RunKeygen({QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("md5"), QStringLiteral("-f"), publicKeyFile});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d+) MD5:([0-9a-f:]+) ")).match(output);
    TKeygenListing listing;
    if (match.hasMatch()) {
        listing.Bits = match.captured(1).toInt();
        listing.Md5Fingerprint = match.captured(2);
    }
    return listing;
}

// Makes a key pair without passphrase; answers the public key file, empty on failure.
inline QString GenerateKey(const QString &privateKeyFile, const QString &type, int bits = 0)
{
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-t"), type, QStringLiteral("-N"), QString(),
                          QStringLiteral("-f"), privateKeyFile};
    if (bits > 0)
        arguments << QStringLiteral("-b") << QString::number(bits);
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), arguments);
    if (!keygen.waitForFinished(120000) || keygen.exitCode() != 0)
        return {};
    return privateKeyFile + QStringLiteral(".pub");
}

// The "type base64" part of a public key file.
inline QString PublicKeyText(const QString &publicKeyFile)
{
    QFile file(publicKeyFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList fields = QString::fromUtf8(file.readAll()).split(QLatin1Char(' '));
    return fields.size() >= 2 ? fields[0] + QLatin1Char(' ') + fields[1] : QString();
}

// The public SSH encoding of a public key file.
inline QByteArray PublicKeyBlob(const QString &publicKeyFile)
{
    return QByteArray::fromBase64(PublicKeyText(publicKeyFile).section(QLatin1Char(' '), 1).toLatin1());
}
