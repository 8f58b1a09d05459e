#pragma once

#include "app/Object.h"
#include "wizard/ControlEvents.h"
#include "wizard/NotifyEventMap.h"

#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

class QObject;
class QWidget;

// Wraps the controls of one part of a page: hooks their events and raises
// one change notification. Events registered with RegisterEvent stay silent
// between DisableEvents and EnableEvents, while the program sets values.
class TDataConvertView : public TObject
{
public:
    TDataConvertView() = default;
    ~TDataConvertView() override = default;
    TDataConvertView(const TDataConvertView &) = delete;
    TDataConvertView &operator=(const TDataConvertView &) = delete;

    // Reports a failure itself (a message, the focus on the control).
    virtual bool Validate() { return true; }

    // Key: control name + "." + event name.
    void RegisterEvent(QObject *control, const QString &eventName);
    // Pairs nest: only the outermost pair detaches and restores handlers, so
    // an inner pair never saves an empty handler over the real one.
    void DisableEvents();
    void EnableEvents();
    bool EventsDisabled() const { return m_disableDepth > 0; }
    void DoChange(QObject *sender);

    TNotifyEvent OnChange;

protected:
    // Tells the user and puts the focus on the control.
    static void ReportInvalid(QWidget *control, const QString &message);

private:
    std::vector<std::pair<QString, QPointer<QObject>>> m_eventControls;
    TNotifyEventMap m_savedEvents;
    int m_disableDepth = 0;
};
