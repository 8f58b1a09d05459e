#pragma once

#include "app/Log.h"
#include "app/LogAppender.h"
#include "app/Logger.h"

#include <QStringList>

// Attaches itself to the "Global" logger for its lifetime and keeps every
// message (with its level tag) that reaches it.
class LogCapture : public TLogAppender
{
public:
    LogCapture() { TLog::GetLogger()->AddAppender(this); }
    ~LogCapture() override { TLog::GetLogger()->RemoveAppender(this); }

    void Append(const QString &text) override { messages << text; }

    bool Contains(const QString &part) const
    {
        for (const QString &message : messages) {
            if (message.contains(part))
                return true;
        }
        return false;
    }

    QStringList messages;
};
