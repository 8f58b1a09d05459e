#pragma once

#include "app/LogAppender.h"

#include <QStringList>

// Keeps every tagged message it is handed, for checking what reached it.
class RecordingAppender : public TLogAppender
{
public:
    explicit RecordingAppender(TLogLevel level = TLogLevel::Debug) { SetLevel(level); }
    void Append(const QString &text) override { messages << text; }
    QStringList messages;
};
