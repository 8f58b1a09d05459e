/*
 * Gives version text only for the running program's own file, matched by canonical path; every
 * other case answers "x.x.x.x".
 */
#include "app/VersionUtil.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace VersionUtil {

namespace {

const QString UnknownVersion = QStringLiteral("x.x.x.x");

bool IsRunningProgram(const QString &fileName)
{
    // The running program's path is only available with a QCoreApplication instance; without one
    // the answer is false.
    if (!QCoreApplication::instance() || fileName.isEmpty())
        return false;
    const QString file = QFileInfo(fileName).canonicalFilePath();
    // A missing file gives an empty canonical path. The emptiness check stops that from matching
    // an equally empty program path.
    return !file.isEmpty() && file == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

} // namespace

QString GetFileVersionText(const QString &fileName)
{
    if (!IsRunningProgram(fileName))
        return UnknownVersion;
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? UnknownVersion : version;
}

} // namespace VersionUtil
