#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs a command of a window and hands any exception it raises to the
// application's error handling (logged and shown in the error report), so a
// failing command leaves the window as it was and usable.
namespace UiGuard {

// True when the command ran to its end.
bool Run(const std::function<void()> &command);
// The exception message of the application's error handling.
void Report(const QString &message);

// A message box with an OK button, titled with the program's name.
void ShowMessage(QWidget *parent, const QString &text);
// OK / Cancel; true for OK.
bool Confirm(QWidget *parent, const QString &question);

} // namespace UiGuard
