#pragma once

#include <QString>

class TLogger;
class TMemoryLogAppender;

// The process-wide table of named loggers. Names are compared without case;
// the loggers live until the process ends.
class TLog
{
public:
    // "Global": everything the program reports about itself.
    static QString GlobalName() { return QStringLiteral("Global"); }

    // The logger of that name, created empty on first request.
    static TLogger *GetLogger(const QString &name);
    static TLogger *GetLogger() { return GetLogger(GlobalName()); }

    // The debug memory log: attached to "Global" at Debug level with a budget
    // of 524288 characters from the first use of the table to the end of the
    // process. Read it through TDebugHelper.
    static TMemoryLogAppender *DebugMemoryLog();
};
