#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

// Whole-file replacement that never leaves a partly written file behind.
namespace AtomicFile {

// Writes the bytes to a temporary file beside the target and renames it over
// the target only when every byte reached the disk. Answers empty on success,
// else the reason; on failure the target keeps its old content. The file keeps
// its permissions, or gets the given ones.
QString Replace(const QString &fileName, const QByteArray &bytes,
                std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Replace for files that may hold stored passwords: a new file is created
// readable and writable by its owner only; an existing one keeps its
// permissions.
QString ReplaceKeepingPrivate(const QString &fileName, const QByteArray &bytes);

} // namespace AtomicFile
