#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Mouse clicks delivered to a widget as the window system would.
namespace uitest {

inline void Click(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Lets queued events (painting, layout, fetches) run.
inline void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace uitest
