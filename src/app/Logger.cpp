/*
 * Keeps a logger's appender list and the appenders' back-references in step, and delivers each
 * message.
 */
#include "app/Logger.h"

#include <exception>

TLogger::TLogger(const QString &name) : m_name(name) {}

TLogger::~TLogger()
{
    for (TLogAppender *appender : std::as_const(m_appenders))
        appender->m_loggers.removeAll(this);
}

void TLogger::AddAppender(TLogAppender *appender)
{
    if (!appender)
        return;
    m_appenders.append(appender);
    appender->m_loggers.append(this);
}

void TLogger::RemoveAppender(TLogAppender *appender)
{
    // The back-reference list changes only when the appender was attached; a duplicate attachment
    // is undone in one call.
    if (m_appenders.removeAll(appender) > 0)
        appender->m_loggers.removeAll(this);
}

void TLogger::Log(TLogLevel level, const QString &text)
{
    // An appender may detach appenders while it runs; the list is copied.
    const QList<TLogAppender *> appenders = m_appenders;
    std::exception_ptr firstFailure;
    QString tagged;
    for (TLogAppender *appender : appenders) {
        // The contains check skips an appender that an earlier one detached during this call; the
        // tag is built once, for the first appender that takes the message.
        if (level < appender->Level() || !m_appenders.contains(appender))
            continue;
        if (tagged.isEmpty())
            tagged = LogLevelTag(level) + text;
        try {
            appender->Append(tagged);
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}
