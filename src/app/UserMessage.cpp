/*
 * Sends user messages to an installed sink held in an atomic pointer, or else to a built-in sink
 * that logs at Error level. UserMessage chooses on each call, so installing or clearing a sink
 * takes effect at once.
 */
#include "app/UserMessage.h"

#include "app/Log.h"
#include "app/Logger.h"

#include <atomic>

IUserMessage::~IUserMessage() = default;

namespace {

class TLoggedUserMessage : public IUserMessage
{
public:
    void ShowMessage(const QString &text) override { TLog::GetLogger()->Error(text); }
};

TLoggedUserMessage g_loggedUserMessage;
std::atomic<IUserMessage *> g_installedUserMessage{nullptr};

} // namespace

void SetUserMessage(IUserMessage *message)
{
    g_installedUserMessage.store(message);
}

IUserMessage &UserMessage()
{
    IUserMessage *installed = g_installedUserMessage.load();
    return installed ? *installed : g_loggedUserMessage;
}
