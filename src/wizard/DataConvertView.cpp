/*
 * Keeps a list of registered control events, detaches and restores their handlers in nested pairs,
 * and tells the user about invalid input.
 */
#include "wizard/DataConvertView.h"

#include "app/UserMessage.h"

#include <QWidget>

namespace {

// Strips the control-name prefix back off the key. For a control named "edName", the key
// "edName.OnChange" gives "OnChange". If the control was renamed after registering, the prefix is
// not found and the whole key comes back.
QString EventNameOf(const QString &key, const QObject *control)
{
    QString eventName = key;
    const QString prefix = control->objectName() + QLatin1Char('.');
    const int at = eventName.indexOf(prefix);
    if (at >= 0)
        eventName.remove(at, prefix.size());
    return eventName;
}

} // namespace

void TDataConvertView::RegisterEvent(QObject *control, const QString &eventName)
{
    m_eventControls.emplace_back(control->objectName() + QLatin1Char('.') + eventName, control);
}

void TDataConvertView::DisableEvents()
{
    // Post-increment means only the call that finds the depth at zero saves and clears the
    // handlers.
    if (m_disableDepth++ > 0)
        return;
    for (const auto &[key, control] : m_eventControls) {
        // The QPointer becomes null once its control is destroyed, so those entries are skipped.
        if (!control)
            continue;
        const QString eventName = EventNameOf(key, control);
        m_savedEvents.Add(key, ControlEvents::Handler(control, eventName));
        ControlEvents::SetHandler(control, eventName, TNotifyEvent());
    }
}

void TDataConvertView::EnableEvents()
{
    // An EnableEvents call with no matching disable does nothing, and only the call that brings
    // the depth back to zero restores handlers.
    if (m_disableDepth == 0 || --m_disableDepth > 0)
        return;
    for (const auto &[key, control] : m_eventControls) {
        if (control)
            ControlEvents::SetHandler(control, EventNameOf(key, control), m_savedEvents.Find(key));
    }
}

void TDataConvertView::DoChange(QObject *sender)
{
    if (OnChange)
        OnChange(sender);
}

void TDataConvertView::ReportInvalid(QWidget *control, const QString &message)
{
    UserMessage().ShowMessage(message);
    // The focus is moved only to a control that is enabled.
    if (control && control->isEnabled())
        control->setFocus();
}
