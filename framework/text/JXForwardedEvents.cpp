/*
 * Hands copies of mouse and context-menu events to a chosen widget and refuses events that are
 * climbing back out of such a hand-over. Both forward functions first consult a shared list of
 * targets, then keep an entry on it while the nested sendEvent runs, so the answer depends on what
 * is on the call stack.
 */
#include "JXForwardedEvents.h"

#include "platform/text/TextView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace jxforwardedevents {

// The views an event is being forwarded to, innermost forward last.
QList<QPointer<QWidget>>& targetsInFlight()
{
    static QList<QPointer<QWidget>> targets;
    return targets;
}

class InFlight {
public:
    // A QPointer, because handling the event may destroy the target: the entry then turns null but
    // stays in its place, so removeLast still takes off this object's own entry.
    explicit InFlight(QWidget& target) { targetsInFlight().append(QPointer<QWidget>(&target)); }
    ~InFlight() { targetsInFlight().removeLast(); }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

} // namespace jxforwardedevents

using namespace jxforwardedevents;

bool JXForwardedEvents::isComingBack(const QWidget& view)
{
    for (const QPointer<QWidget>& target : targetsInFlight()) {
        if (target && (target == &view || view.isAncestorOf(target)))
            return true;
    }
    return false;
}

bool JXForwardedEvents::cameBack(const QWidget& from, const QMouseEvent& event)
{
    return isComingBack(from) || platform::TextView::ignoredPress(event);
}

bool JXForwardedEvents::forwardMouseEvent(
    const QWidget& from, const QMouseEvent& event, QWidget& target, QPointF position)
{
    if (cameBack(from, event))
        return false;
    QMouseEvent forwarded(event.type(), position, event.scenePosition(), event.globalPosition(), event.button(),
        event.buttons(), event.modifiers(), event.pointingDevice());
    // Has to exist before sendEvent, since an ignored event climbs to the parents inside that
    // call.
    const InFlight inFlight(target);
    QApplication::sendEvent(&target, &forwarded);
    return true;
}

bool JXForwardedEvents::forwardContextMenuEvent(
    const QWidget& from, const QContextMenuEvent& event, QWidget& target, QPoint position)
{
    if (isComingBack(from))
        return false;
    QContextMenuEvent forwarded(event.reason(), position, event.globalPos(), event.modifiers());
    const InFlight inFlight(target);
    QApplication::sendEvent(&target, &forwarded);
    return true;
}
