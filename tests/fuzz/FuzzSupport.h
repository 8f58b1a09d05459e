#pragma once

// Shared helpers of the fuzz targets: a failed property aborts with the
// input's description, which libFuzzer then saves as a crash file.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "property failed: %s\n  %s\n", #condition, QString(what).toUtf8().constData()); \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace FuzzSupport {

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// UTF-16 code units straight from the bytes: lone surrogates, U+0000 and
// U+FEFF come through as they are.
inline QString Utf16(const uint8_t *data, size_t size)
{
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += QChar(char16_t(data[i] | (data[i + 1] << 8)));
    return text;
}

// A scratch folder for file targets, in memory when the system has one.
inline QString ScratchFolder()
{
    static QTemporaryDir folder(QDir(QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                              : QDir::tempPath())
                                    .filePath(QStringLiteral("lb-fuzz-XXXXXX")));
    return folder.path();
}

inline void PutFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes);
}

inline QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QString Hex(const QString &text)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex());
}

} // namespace FuzzSupport
