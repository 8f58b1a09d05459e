/*
 * Reads and clears the text of the logger's debug memory appender.
 */
#include "app/DebugHelper.h"

#include "app/Log.h"
#include "app/MemoryLogAppender.h"

QString TDebugHelper::GetLogText()
{
    return TLog::DebugMemoryLog()->Text();
}

void TDebugHelper::ClearLog()
{
    TLog::DebugMemoryLog()->Clear();
}
