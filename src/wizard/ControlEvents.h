#pragma once

#include <QString>
#include <functional>

class QObject;

// A handler of one control event: the operation with its receiver bound in.
using TNotifyEvent = std::function<void(QObject *sender)>;

// Event handlers of controls, attached, read and detached by event name
// ("OnChange", "OnClick"), so that a view can silence an event while the
// program sets a value and put the very same handler back afterwards.
// The control's Qt signal for the event is connected once, on first use;
// it calls whatever handler is attached at that moment.
namespace ControlEvents {

// Events by control class: "OnChange" (combo box selection, spin box value,
// line edit and text edit text), "OnClick" (buttons; check boxes also when
// the program changes their state, like the toolkit this mirrors).
bool Supports(QObject *control, const QString &eventName);
// Raises when the control has no such event.
void SetHandler(QObject *control, const QString &eventName, TNotifyEvent handler);
// Empty when none is attached.
TNotifyEvent Handler(QObject *control, const QString &eventName);

} // namespace ControlEvents
