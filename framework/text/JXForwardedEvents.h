#pragma once

#include "framework/AppKitExport.h"

#include <QPointF>

class QContextMenuEvent;
class QMouseEvent;
class QWidget;

// Handing a pointer event on to a view inside the one that received it (a click beside a text goes to the
// text). Qt gives an event the receiver ignores to the receiver's parents: a parent that forwarded it would
// forward it again, without end. While an event is being forwarded to a view, its ancestors forward nothing:
// the event that reaches them is the forwarded one coming back.
namespace JXForwardedEvents {

// Whether an event reaching `view` now is one that a forward to a view inside it handed back.
JX_EXPORT bool isComingBack(const QWidget& view);

// Whether a mouse event reaching `from` is one that a text view inside it was given first (directly or by a
// forward) and ignored, coming back.
JX_EXPORT bool cameBack(const QWidget& from, const QMouseEvent& event);

// Sends a copy of the event at `position` (in target's coordinates) to target; whether it was sent. Nothing is
// sent when the event is coming back to `from`. Once sent, the copy has been to every parent that wanted it:
// the caller accepts the original.
JX_EXPORT bool forwardMouseEvent(const QWidget& from, const QMouseEvent& event, QWidget& target, QPointF position);
JX_EXPORT bool forwardContextMenuEvent(
    const QWidget& from, const QContextMenuEvent& event, QWidget& target, QPoint position);

} // namespace JXForwardedEvents
