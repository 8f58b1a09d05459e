/*
 * Output reaches the log file only once a file name is set.
 */
#include "engine/Outputer.h"

#include "app/FileLogAppender.h"

void TOutputer::Output(const QString &text)
{
    if (!m_logFileName.isEmpty())
        AppendLogLine(m_logFileName, text);
}
