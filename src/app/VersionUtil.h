#pragma once

#include <QString>

namespace VersionUtil {

// The version text of a program file. Only the running program knows its
// version here (its application version); any other file, or a program
// without a version, answers "x.x.x.x".
QString GetFileVersionText(const QString &fileName);

} // namespace VersionUtil
