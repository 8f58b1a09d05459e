#pragma once

#include <QString>

// Tells the user something that needs no answer (a failed reconnect, for
// example). The windowed run installs a message box; without one the text
// goes to the "Global" log at Error level, which is all an unattended run
// can do with it.
class IUserMessage
{
public:
    virtual ~IUserMessage();
    virtual void ShowMessage(const QString &text) = 0;
};

// Installs the message box (not owned); nullptr restores the logging one.
void SetUserMessage(IUserMessage *message);
IUserMessage &UserMessage();
