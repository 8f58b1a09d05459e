#pragma once

#include "app/LogAppender.h"

#include <QList>
#include <QString>

// A named logger: an ordered list of appenders it does not own. Loggers are
// created and owned by TLog.
class TLogger
{
public:
    explicit TLogger(const QString &name);
    TLogger(const TLogger &) = delete;
    TLogger &operator=(const TLogger &) = delete;
    ~TLogger();

    const QString &Name() const { return m_name; }

    void AddAppender(TLogAppender *appender);
    // Removes every occurrence of the appender; unknown appenders are ignored.
    void RemoveAppender(TLogAppender *appender);
    const QList<TLogAppender *> &Appenders() const { return m_appenders; }

    void Debug(const QString &text) { Log(TLogLevel::Debug, text); }
    void Info(const QString &text) { Log(TLogLevel::Info, text); }
    void Error(const QString &text) { Log(TLogLevel::Error, text); }
    // Hands tag + text to every appender whose level the message reaches, in
    // list order. When an appender fails, the others still get the message
    // and the first failure is raised afterwards.
    void Log(TLogLevel level, const QString &text);

private:
    QString m_name;
    QList<TLogAppender *> m_appenders;
};
