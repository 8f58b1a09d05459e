#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class TLogger;

// Severity of a log message; a message passes an appender when its level is
// at least the appender's.
enum class TLogLevel : std::uint8_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

// The tag written before a message: "[debug]\t" .. "[fatal]\t"; a value
// outside the known levels is tagged as debug.
QString LogLevelTag(TLogLevel level);

// Where log messages go. Loggers only reference their appenders: the owner of
// an appender frees it. An appender that is freed while still attached leaves
// its loggers itself, so a logger never calls into a freed appender.
class TLogAppender
{
public:
    TLogAppender() = default;
    TLogAppender(const TLogAppender &) = delete;
    TLogAppender &operator=(const TLogAppender &) = delete;
    virtual ~TLogAppender();

    TLogLevel Level() const { return m_level; }
    void SetLevel(TLogLevel level) { m_level = level; }
    void SetDebugLevel() { m_level = TLogLevel::Debug; }
    void SetInfoLevel() { m_level = TLogLevel::Info; }
    void SetErrorLevel() { m_level = TLogLevel::Error; }

    // The tagged message.
    virtual void Append(const QString &text) = 0;

private:
    friend class TLogger;
    QList<TLogger *> m_loggers;
    TLogLevel m_level = TLogLevel::Debug;
};
