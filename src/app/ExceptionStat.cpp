/*
 * Manages one error-level memory appender on the global logger. Attach creates and adds it, and
 * Detach removes and frees it. The queries treat a missing appender as no errors and empty text.
 */
#include "app/ExceptionStat.h"

#include "app/ErrorReporter.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/MemoryLogAppender.h"

#include <memory>

namespace {

// Constant-initialised, so it outlives the logger table; an appender that
// is still attached at exit leaves its logger by itself.
std::unique_ptr<TMemoryLogAppender> g_errorLog;

} // namespace

void TExceptionStat::Attach()
{
    if (g_errorLog)
        return;
    auto errorLog = std::make_unique<TMemoryLogAppender>();
    errorLog->SetMaxSize(MaxSize);
    errorLog->SetErrorLevel();
    TLog::GetLogger()->AddAppender(errorLog.get());
    // Ownership moves to the global only after the appender was added, so IsAttached becomes true
    // last.
    g_errorLog = std::move(errorLog);
}

void TExceptionStat::Detach()
{
    if (!g_errorLog)
        return;
    TLog::GetLogger()->RemoveAppender(g_errorLog.get());
    g_errorLog.reset();
}

bool TExceptionStat::IsAttached()
{
    return g_errorLog != nullptr;
}

bool TExceptionStat::HasErrors()
{
    return g_errorLog && !g_errorLog->Text().isEmpty();
}

QString TExceptionStat::GetLogText()
{
    return g_errorLog ? g_errorLog->Text() : QString();
}

void TExceptionStat::ClearLog()
{
    if (g_errorLog)
        g_errorLog->Clear();
}

void TExceptionStat::ReportIfErrors(const QString &text)
{
    if (!HasErrors())
        return;
    ErrorReporter().ShowErrorReport(text);
    // Clearing after the report keeps the next call from reporting the same errors again.
    ClearLog();
}
