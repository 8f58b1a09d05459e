#pragma once

#include "app/Object.h"

#include <QString>

// Where a run's messages go. The base writes each message as a time-stamped
// line of its log file, when it has one.
class TOutputer : public TObject
{
public:
    TOutputer() = default;
    ~TOutputer() override = default;
    TOutputer(const TOutputer &) = delete;
    TOutputer &operator=(const TOutputer &) = delete;

    const QString &LogFileName() const { return m_logFileName; }
    void SetLogFileName(const QString &fileName) { m_logFileName = fileName; }

    // Connects the outputer to what it follows.
    virtual void Attach() = 0;
    virtual void Clear() {}
    // Appends the text to the log file (AppendLogLine); without a file name
    // it does nothing. Raises AppException when the file cannot be written.
    virtual void Output(const QString &text);

private:
    QString m_logFileName;
};
