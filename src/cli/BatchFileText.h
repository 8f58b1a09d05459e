#pragma once

#include <QString>

// The text of a batch file that runs a session unattended, in the form of
// each platform: a ".bat" line on Windows, an executable "/bin/sh" script
// with the same one command line elsewhere.
namespace BatchFileText {

// "\"exe\"  name=\"session\" logfile=\"log\"": the program in double
// quotes, two blanks, the session argument and the log file argument, the
// file names in double quotes as they are.
QString WindowsCommandLine(const QString &exeName, const QString &paramName, const QString &sessionFile,
                           const QString &logFile);
// The same line for a POSIX shell: every file name in double quotes with
// "\", "\"", "$" and "`" escaped, so that no file name is expanded or split.
QString ShellCommandLine(const QString &exeName, const QString &paramName, const QString &sessionFile,
                         const QString &logFile);
// The text in double quotes for a POSIX shell.
QString ShellQuote(const QString &text);

// The whole file of this platform: the Windows line + CR LF, or "#!/bin/sh",
// LF, the shell line and LF.
QString FileContent(const QString &exeName, const QString &paramName, const QString &sessionFile,
                    const QString &logFile);
// "bat" on Windows, "sh" elsewhere.
QString DefaultExtension();
// The file-dialog filter of batch files of this platform.
QString FileFilter();

// The file name with its extension (the text from the last "." of the
// name part on) replaced by newExtension (with its dot), or newExtension
// appended when the name has none.
QString ReplaceExtension(const QString &fileName, const QString &newExtension);

// The parameter string with the value of its first password shown as
// "******": the marker is "password" followed by "=" and a double quote; the
// text after the value's closing double quote is kept. A text without the
// marker comes back unchanged.
QString MaskFirstPassword(const QString &cmdLineParams);

} // namespace BatchFileText
