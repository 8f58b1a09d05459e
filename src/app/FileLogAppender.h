#pragma once

#include "app/LogAppender.h"

#include <QString>

// Appends "[" + local time "yyyy-MM-dd hh:mm:ss:zzz" + "] " + text + CR LF to
// the file, in the locale's encoding. The file is created when missing and
// opened, written and closed on every call, under one process-wide lock, so
// a line is on disk when the call returns and two writers never interleave.
// Raises AppException when the file cannot be opened or written.
void AppendLogLine(const QString &fileName, const QString &text);

// Writes every message it gets as a line of a log file; with an empty file
// name messages are dropped.
class TFileLogAppender : public TLogAppender
{
public:
    explicit TFileLogAppender(const QString &fileName);

    const QString &FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }

    void Append(const QString &text) override;

private:
    QString m_fileName;
};
