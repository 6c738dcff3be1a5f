/*
 * Turns Qt input events into the system's own Event value and converts modifiers and keys between
 * the two numberings. Event::fromQtEvent is the way in: it switches on the Qt type, casts to the
 * matching event class and fills the fields it has a source for, leaving the others at their
 * defaults. The helpers in eventmapping choose the mouse types and pick out modifier keys, while
 * the static converters supply flags and key codes. Nothing here keeps state between calls.
 */
#include "Event.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTabletEvent>
#include <QWheelEvent>
#include <QWidget>

namespace platform {

namespace eventmapping {

// fromQtEvent reports these keys as FlagsChanged for press and release alike, so pressing Shift
// alone gives no KeyDown and does not count as user activity.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

EventType pressType(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return EventType::LeftMouseDown;
    case Qt::RightButton:
        return EventType::RightMouseDown;
    default:
        return EventType::OtherMouseDown;
    }
}

EventType releaseType(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return EventType::LeftMouseUp;
    case Qt::RightButton:
        return EventType::RightMouseUp;
    default:
        return EventType::OtherMouseUp;
    }
}

// Takes the set of held buttons, because a Qt move event has no single button of its own. Left
// wins over right, and right over the rest: a move with left and right held together is a
// LeftMouseDragged.
EventType moveType(Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton)
        return EventType::LeftMouseDragged;
    if (buttons & Qt::RightButton)
        return EventType::RightMouseDragged;
    if (buttons != Qt::NoButton)
        return EventType::OtherMouseDragged;
    return EventType::MouseMoved;
}

} // namespace eventmapping

bool Event::isUserActivity() const
{
    switch (type) {
    case EventType::LeftMouseDown:
    case EventType::LeftMouseUp:
    case EventType::RightMouseDown:
    case EventType::RightMouseUp:
    case EventType::LeftMouseDragged:
    case EventType::RightMouseDragged:
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::ScrollWheel:
    case EventType::TabletPoint:
    case EventType::TabletProximity:
    case EventType::OtherMouseDown:
    case EventType::OtherMouseUp:
    case EventType::OtherMouseDragged:
    case EventType::Gesture:
        return true;
    // A new event type counts as no activity until it is listed above.
    default:
        return false;
    }
}

// Ctrl becomes Command and Meta becomes Control, so the two names cross over. Ctrl+Shift gives 1
// << 20 | 1 << 17, which is 0x120000.
quint64 Event::modifierFlagsFromQt(Qt::KeyboardModifiers modifiers)
{
    quint64 flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= ModifierFlag::Shift;
    if (modifiers & Qt::ControlModifier)
        flags |= ModifierFlag::Command;
    if (modifiers & Qt::AltModifier)
        flags |= ModifierFlag::Option;
    if (modifiers & Qt::MetaModifier)
        flags |= ModifierFlag::Control;
    if (modifiers & Qt::KeypadModifier)
        flags |= ModifierFlag::NumericPad;
    return flags;
}

// Reverses modifierFlagsFromQt for its five flags. Other bits, CapsLock among them, are dropped.
Qt::KeyboardModifiers Event::qtModifiersFromFlags(quint64 flags)
{
    Qt::KeyboardModifiers modifiers;
    if (flags & ModifierFlag::Shift)
        modifiers |= Qt::ShiftModifier;
    if (flags & ModifierFlag::Command)
        modifiers |= Qt::ControlModifier;
    if (flags & ModifierFlag::Option)
        modifiers |= Qt::AltModifier;
    if (flags & ModifierFlag::Control)
        modifiers |= Qt::MetaModifier;
    if (flags & ModifierFlag::NumericPad)
        modifiers |= Qt::KeypadModifier;
    return modifiers;
}

int Event::keyCodeFromQtKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
        return KeyCode::Return;
    case Qt::Key_Enter:
        return KeyCode::KeypadEnter;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab. Both keys give code 48, and only the Shift flag tells
    // them apart.
    case Qt::Key_Backtab:
        return KeyCode::Tab;
    case Qt::Key_Space:
        return KeyCode::Space;
    // The platform's Delete (51) erases backwards; Qt's Key_Delete is ForwardDelete (117) below.
    case Qt::Key_Backspace:
        return KeyCode::Delete;
    case Qt::Key_Escape:
        return KeyCode::Escape;
    case Qt::Key_Home:
        return KeyCode::Home;
    case Qt::Key_PageUp:
        return KeyCode::PageUp;
    case Qt::Key_Delete:
        return KeyCode::ForwardDelete;
    case Qt::Key_End:
        return KeyCode::End;
    case Qt::Key_PageDown:
        return KeyCode::PageDown;
    case Qt::Key_Left:
        return KeyCode::LeftArrow;
    case Qt::Key_Right:
        return KeyCode::RightArrow;
    case Qt::Key_Down:
        return KeyCode::DownArrow;
    case Qt::Key_Up:
        return KeyCode::UpArrow;
    default:
        return -1;
    }
}

Event Event::fromQtEvent(const QEvent& qtEvent, QWidget* window)
{
    Event event;
    // Set before the switch, so even an event of type None carries the window.
    event.window = window;
    switch (qtEvent.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(qtEvent);
        if (eventmapping::isModifierKey(key.key()))
            event.type = EventType::FlagsChanged;
        else
            event.type = qtEvent.type() == QEvent::KeyPress ? EventType::KeyDown : EventType::KeyUp;
        event.modifierFlags = modifierFlagsFromQt(key.modifiers());
        // Letters, digits and modifier keys have no code here and get -1; for text keys,
        // characters holds what was typed.
        event.keyCode = keyCodeFromQtKey(key.key());
        event.characters = key.text();
        return event;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(qtEvent);
        if (qtEvent.type() == QEvent::MouseMove) {
            event.type = eventmapping::moveType(mouse.buttons());
        } else if (qtEvent.type() == QEvent::MouseButtonRelease) {
            // The released button has already left buttons(), so button() must be asked.
            event.type = eventmapping::releaseType(mouse.button());
            event.clickCount = 1;
        } else {
            event.type = eventmapping::pressType(mouse.button());
            // Qt sends the double click in place of the second press, so that press counts 2,
            // while the release after it counts 1.
            event.clickCount = qtEvent.type() == QEvent::MouseButtonDblClick ? 2 : 1;
        }
        event.modifierFlags = modifierFlagsFromQt(mouse.modifiers());
        event.locationInWindow = mouse.position();
        return event;
    }
    case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(qtEvent);
        event.type = EventType::ScrollWheel;
        event.modifierFlags = modifierFlagsFromQt(wheel.modifiers());
        event.locationInWindow = wheel.position();
        return event;
    }
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        // Tablet events fill only type and modifiers; the location stays at (0, 0). The modifiers
        // come from the QInputEvent base class, so no tablet class is needed.
        event.type = EventType::TabletPoint;
        event.modifierFlags = modifierFlagsFromQt(static_cast<const QInputEvent&>(qtEvent).modifiers());
        return event;
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
        event.type = EventType::TabletProximity;
        return event;
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        event.type = EventType::Gesture;
        return event;
    case QEvent::Enter:
        event.type = EventType::MouseEntered;
        return event;
    case QEvent::Leave:
        event.type = EventType::MouseExited;
        return event;
    default:
        return event;
    }
}

} // namespace platform
