/*
 * File and folder helpers built on Qt. Text is read with byte-order-mark detection and a Latin-1
 * fallback, and written through AtomicFile with CR LF line ends. User folders come from
 * QStandardPaths and are created on demand.
 */
#include "app/FileUtil.h"

#include "app/AtomicFile.h"

#include "app/AppException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringConverter>

namespace FileUtil {

namespace {

QString CannotCreate(const QString &what)
{
    return QStringLiteral("Cannot create \"%1\"").arg(what);
}

QString WithoutTrailingSeparator(QString folder)
{
    // The size check keeps a lone "/", so the root folder stays a path.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString WithForwardSeparators(QString path)
{
    // Backslashes become slashes so Windows-style paths also split into levels.
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString DecodeText(const QByteArray &bytes)
{
    // A byte-order mark decides the encoding; without one the locale encoding is tried.
    if (const auto bomEncoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bomEncoding);
        return decoder.decode(bytes);
    }
    QStringDecoder decoder(QStringConverter::System);
    const QString text = decoder.decode(bytes);
    // A file from a single-byte code page is not valid UTF-8; reading it as
    // Latin-1 keeps every byte instead of turning them into replacement marks.
    if (decoder.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

// Every line, the last included, ends with CR LF; an empty text has no lines.
QString WithCrLfLineEnds(const QString &text)
{
    // Returning early keeps an empty text empty instead of turning it into a lone CR LF.
    if (text.isEmpty())
        return text;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Example: "a\r\nb\n" splits into "a", "b", ""; the empty last item is dropped and the result
    // is "a\r\nb\r\n".
    QStringList lines = text.split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

QString ReadTextFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll reports no failure of its own, so the device error is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw AppException(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    return DecodeText(bytes);
}

void WriteTextFile(const QString &text, const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(WithCrLfLineEnds(text));
    // A failed write must not leave half a file in place of the old one.
    const QString failure = AtomicFile::Replace(fileName, bytes);
    if (!failure.isEmpty())
        throw AppException(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, failure));
}

QString TryWriteTextFile(const QString &fileName)
{
    // An empty name counts as success, matching the silent skip of WriteTextFile.
    if (fileName.isEmpty())
        return QString();
    // The files probed are session files, which may hold stored passwords.
    const QString failure = AtomicFile::ReplaceKeepingPrivate(fileName, QByteArray());
    if (failure.isEmpty())
        return QString();
    return QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, failure);
}

void ForceFolders(const QString &path)
{
    const QString folder = WithForwardSeparators(path);
    // An existing folder returns early; mkpath gets the forward-slash path, while the error names
    // the path as given.
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw AppException(CannotCreate(path));
}

QString SafeFileName(const QString &name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString safe = name;
    bool onlyDots = true;
    for (QChar &c : safe) {
        // Characters below 0x20 and other control characters are replaced too, so no name carries
        // an invisible byte.
        if (c.unicode() < 0x20 || c.category() == QChar::Other_Control || refused.contains(c))
            c = QLatin1Char('_');
        if (c != QLatin1Char('.'))
            onlyDots = false;
    }
    if (onlyDots)
        safe.fill(QLatin1Char('_'), qMax<qsizetype>(safe.size(), 1));
    return safe;
}

QString FileBaseName(const QString &path)
{
    const QString fileName = QFileInfo(WithForwardSeparators(path)).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Only the last dot ends the base name: "a.tar.gz" gives "a.tar", and ".profile" gives an
    // empty text.
    return dot < 0 ? fileName : fileName.left(dot);
}

QString DocumentsFolder()
{
    return WithoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString AppDataFolder()
{
    return WithoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString UserDataFolder(const QString &name)
{
    const QString base = AppDataFolder();
    const QString folder = base + QLatin1Char('/') + name;
    // Without a known configuration folder the name would land at the root.
    if (base.isEmpty())
        throw AppException(CannotCreate(folder));
    // An existing folder is reused; mkpath creates every missing level.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw AppException(CannotCreate(folder));
    // The trailing "/" lets callers append a file name directly, as ExceptionLogName does.
    return folder + QLatin1Char('/');
}

QString ExceptionLogName(const QString &name)
{
    return UserDataFolder(name) + QStringLiteral("exception.log");
}

} // namespace FileUtil
