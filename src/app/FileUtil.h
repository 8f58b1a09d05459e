#pragma once

#include <QString>

// File and folder helpers. Text files are written in the locale's encoding
// (UTF-8 on Linux) with CR LF line ends; failures raise AppException.
namespace FileUtil {

// The whole text. The encoding comes from a byte-order mark, else the
// locale's encoding.
QString ReadTextFile(const QString &fileName);

// Creates or overwrites the file with the text, every line ended by CR LF.
// Does nothing when the name is empty.
void WriteTextFile(const QString &text, const QString &fileName);

// Writes an empty text to find out whether the file can be written: empty
// on success, else the failure message. A new file is created readable by
// its owner only: the files probed are session files.
QString TryWriteTextFile(const QString &fileName);

// Creates every missing level of the path; "\" and "/" both separate levels.
void ForceFolders(const QString &path);

// The text made usable as one file name: path separators, control
// characters and the characters Windows refuses become "_"; a name made only
// of dots (or nothing) becomes underscores, so it never leaves its folder.
QString SafeFileName(const QString &name);

// The file name without folder and without its extension.
QString FileBaseName(const QString &path);

// The user's documents folder, without a trailing separator.
QString DocumentsFolder();
// The user's configuration folder, without a trailing separator.
QString AppDataFolder();
// AppDataFolder + "/" + name + "/", created when missing.
QString UserDataFolder(const QString &name);
// The exception log of the named program: UserDataFolder(name) + "exception.log".
QString ExceptionLogName(const QString &name);

} // namespace FileUtil
