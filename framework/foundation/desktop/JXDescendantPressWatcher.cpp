/*
 * Filters the events of a widget tree: installed on the widget and its descendants and extended by
 * ChildAdded events, it hands presses to the function and lets them go on to their target.
 */
#include "JXDescendantPressWatcher.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QWidget>

// The function must not be empty, as it is called without a test.
JXDescendantPressWatcher::JXDescendantPressWatcher(QWidget& watched, std::function<void(const QMouseEvent&)> onPress)
    : QObject(&watched)
    , m_onPress(std::move(onPress))
{
    watched.installEventFilter(this);
    for (QObject* child : watched.children())
        watch(child);
}

bool JXDescendantPressWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A press that a child ignores travels on to its parent, so one click can call the function
    // more than once.
    if (event->type() == QEvent::MouseButtonPress)
        m_onPress(*static_cast<const QMouseEvent*>(event));
    else if (event->type() == QEvent::ChildAdded)
        watch(static_cast<QChildEvent*>(event)->child());
    return QObject::eventFilter(watched, event);
}

void JXDescendantPressWatcher::watch(QObject* object)
{
    // The watched widget may be a window itself; a window inside it is not part of it.
    if (!object || !object->isWidgetType() || static_cast<QWidget*>(object)->isWindow())
        return;
    object->removeEventFilter(this);
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}
