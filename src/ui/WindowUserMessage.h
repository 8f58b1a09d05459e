#pragma once

#include "app/UserMessage.h"

// Messages of the lower layers as a box in the windowed run; they are
// logged too, as without a window.
class TWindowUserMessage : public IUserMessage
{
public:
    void ShowMessage(const QString &text) override;
};
