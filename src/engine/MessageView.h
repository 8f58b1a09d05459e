#pragma once

#include <QString>

// A list of message lines in the window (the execute page's message list).
class IMessageView
{
public:
    virtual ~IMessageView() = default;

    virtual void AddLine(const QString &text) = 0;
    virtual void Clear() = 0;
};
