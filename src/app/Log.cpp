#include "app/Log.h"

#include "app/DebugHelper.h"
#include "app/Logger.h"
#include "app/MemoryLogAppender.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// The debug memory log belongs to the table so that it exists exactly as
// long as the loggers do, whichever part of the program logs first.
struct LoggerTable
{
    LoggerTable()
    {
        debugMemoryLog.SetMaxSize(TDebugHelper::MaxSize);
        debugMemoryLog.SetDebugLevel();
        FindOrCreate(TLog::GlobalName())->AddAppender(&debugMemoryLog);
    }

    TLogger *FindOrCreate(const QString &name)
    {
        std::lock_guard<std::mutex> guard(mutex);
        std::unique_ptr<TLogger> &logger = loggers[name.toCaseFolded()];
        if (!logger)
            logger = std::make_unique<TLogger>(name);
        return logger.get();
    }

    std::mutex mutex;
    TMemoryLogAppender debugMemoryLog;
    std::map<QString, std::unique_ptr<TLogger>> loggers;
};

LoggerTable &Table()
{
    static LoggerTable table;
    return table;
}

} // namespace

TLogger *TLog::GetLogger(const QString &name)
{
    return Table().FindOrCreate(name);
}

TMemoryLogAppender *TLog::DebugMemoryLog()
{
    return &Table().debugMemoryLog;
}
