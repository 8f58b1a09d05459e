#pragma once

#include "app/ErrorReporter.h"

// The error report of the windowed run: a modal box with the message.
class TMessageBoxErrorReporter : public IErrorReporter
{
public:
    void ShowErrorReport(const QString &message) override;
};
