/*
 * Gives each log level its tag and detaches an appender from its loggers when it is destroyed.
 */
#include "app/LogAppender.h"

#include "app/Logger.h"

QString LogLevelTag(TLogLevel level)
{
    switch (level) {
    case TLogLevel::Info:
        return QStringLiteral("[info]\t");
    case TLogLevel::Warn:
        return QStringLiteral("[warn]\t");
    case TLogLevel::Error:
        return QStringLiteral("[error]\t");
    case TLogLevel::Fatal:
        return QStringLiteral("[fatal]\t");
    case TLogLevel::Debug:
        // Debug falls through to the closing return, which also serves values outside the enum.
        break;
    }
    return QStringLiteral("[debug]\t");
}

TLogAppender::~TLogAppender()
{
    // RemoveAppender edits m_loggers; work on a copy.
    const QList<TLogger *> loggers = m_loggers;
    for (TLogger *logger : loggers)
        logger->RemoveAppender(this);
}
