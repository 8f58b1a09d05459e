#pragma once

#include "app/LogAppender.h"

#include <QString>

// Keeps log lines in memory, each "yyyy-MM-dd hh:mm:ss:zzz" TAB message,
// ended by CR LF. With a MaxSize (characters; 0 = unlimited) the text is cut
// back to its last MaxSize characters, the first six replaced by "......",
// once every 1001 appends: checking on every append would make logging
// expensive, so in between the text may grow past MaxSize.
class TMemoryLogAppender : public TLogAppender
{
public:
    void Append(const QString &text) override;

    // The lines joined by CR LF, with a trailing CR LF.
    const QString &Text() const { return m_text; }
    void Clear() { m_text.clear(); }

    int MaxSize() const { return m_maxSize; }
    void SetMaxSize(int maxSize) { m_maxSize = maxSize; }

private:
    void EnforceBudget();

    QString m_text;
    int m_appendCount = 0;
    int m_maxSize = 0;
};
