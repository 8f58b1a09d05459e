#pragma once

#include <QString>

// Shows the error report. The windowed run installs the error report window;
// without one the report goes to standard error.
class IErrorReporter
{
public:
    virtual ~IErrorReporter();
    virtual void ShowErrorReport(const QString &message) = 0;
};

// Installs the reporter (not owned); nullptr restores the standard-error one.
void SetErrorReporter(IErrorReporter *reporter);
IErrorReporter &ErrorReporter();
