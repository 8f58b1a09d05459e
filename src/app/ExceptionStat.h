#pragma once

#include <QString>

class TMemoryLogAppender;

// The error memory log: the errors logged to "Global" while the windowed run
// lasts, kept to about the last 1024 characters, so that the program can
// tell whether anything went wrong since the log was last cleared.
class TExceptionStat
{
public:
    static constexpr int MaxSize = 1024;

    // Creates the error memory log (Error level) and adds it to "Global";
    // a second call keeps the existing one.
    static void Attach();
    // Removes the error memory log from "Global" and frees it.
    static void Detach();
    static bool IsAttached();

    // True when the error memory log exists and is not empty.
    static bool HasErrors();
    static QString GetLogText();
    static void ClearLog();
    // When there are errors: shows the error report with the given text,
    // then clears the log.
    static void ReportIfErrors(const QString &text);
};
