/*
 * Builds the one-line command that runs a session unattended, and wraps it as a Windows batch file
 * or a POSIX shell script. The public command-line functions share one assembler, CommandLine, and
 * differ only in the quoting function they pass, so both platforms get the same argument layout.
 * ReplaceExtension and MaskFirstPassword are separate text helpers for file names and for
 * displayed logon parameters.
 */
#include "cli/BatchFileText.h"

#include <algorithm>

namespace BatchFileText {

namespace {

// The quote function is applied to the program and to the two file names, but paramName is
// inserted as given.
QString CommandLine(const QString &exeName, const QString &paramName, const QString &sessionFile,
                    const QString &logFile, QString (*quote)(const QString &))
{
    return quote(exeName) + QStringLiteral("  ") + paramName + QLatin1Char('=') + quote(sessionFile)
           + QStringLiteral(" logfile=") + quote(logFile);
}

QString PlainQuote(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString ShellQuote(const QString &text)
{
    QString quoted = QStringLiteral("\"");
    // Each backslash, double quote, dollar and backquote gets a backslash in front, because a
    // POSIX shell still interprets these inside double quotes; for example a/$b comes out as
    // "a/\$b".
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"') || c == QLatin1Char('$') || c == QLatin1Char('`'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString WindowsCommandLine(const QString &exeName, const QString &paramName, const QString &sessionFile,
                           const QString &logFile)
{
    return CommandLine(exeName, paramName, sessionFile, logFile, PlainQuote);
}

QString ShellCommandLine(const QString &exeName, const QString &paramName, const QString &sessionFile,
                         const QString &logFile)
{
    return CommandLine(exeName, paramName, sessionFile, logFile, ShellQuote);
}

QString FileContent(const QString &exeName, const QString &paramName, const QString &sessionFile,
                    const QString &logFile)
{
#ifdef Q_OS_WIN
    return WindowsCommandLine(exeName, paramName, sessionFile, logFile) + QStringLiteral("\r\n");
#else
    return QStringLiteral("#!/bin/sh\n") + ShellCommandLine(exeName, paramName, sessionFile, logFile)
           + QLatin1Char('\n');
#endif
}

QString DefaultExtension()
{
#ifdef Q_OS_WIN
    return QStringLiteral("bat");
#else
    return QStringLiteral("sh");
#endif
}

QString FileFilter()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Batch files (*.bat)|*.bat");
#else
    return QStringLiteral("Shell scripts (*.sh)|*.sh");
#endif
}

QString ReplaceExtension(const QString &fileName, const QString &newExtension)
{
    // The name part starts after the last slash or backslash; with neither, both lastIndexOf calls
    // answer -1 and nameStart is 0. Example: "dir.v2/run" with ".sh" gives nameStart 7, the last
    // dot is at 3 inside the folder, so the result is "dir.v2/run.sh".
    const qsizetype nameStart =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return fileName + newExtension;
    return fileName.left(dot) + newExtension;
}

QString MaskFirstPassword(const QString &cmdLineParams)
{
    const QString marker = QStringLiteral("password=\"");
    const qsizetype at = cmdLineParams.indexOf(marker);
    if (at < 0)
        return cmdLineParams;
    // Example: user="u" password="x" db="d" keeps everything up to the opening quote and
    // everything after the closing one, giving password="******". When the value has no closing
    // quote, the rest of the text is dropped.
    const qsizetype valueStart = at + marker.size();
    const qsizetype closing = cmdLineParams.indexOf(QLatin1Char('"'), valueStart);
    const QString rest = closing < 0 ? QString() : cmdLineParams.mid(closing + 1);
    return cmdLineParams.left(valueStart) + QStringLiteral("******\"") + rest;
}

} // namespace BatchFileText
