#pragma once

#include "platform/PlatformExport.h"

#include <QPointF>
#include <QPointer>
#include <QString>
#include <Qt>

class QEvent;
class QWidget;

namespace platform {

// Event types with the platform's values.
enum class EventType {
    None = 0,
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    RightMouseDown = 3,
    RightMouseUp = 4,
    MouseMoved = 5,
    LeftMouseDragged = 6,
    RightMouseDragged = 7,
    MouseEntered = 8,
    MouseExited = 9,
    KeyDown = 10,
    KeyUp = 11,
    FlagsChanged = 12,
    ScrollWheel = 22,
    TabletPoint = 23,
    TabletProximity = 24,
    OtherMouseDown = 25,
    OtherMouseUp = 26,
    OtherMouseDragged = 27,
    Gesture = 29,
};

// Modifier flags with the platform's bits. Qt's keys map as: Shift -> Shift, Ctrl -> Command (the key of
// shortcuts here), Alt -> Option, Meta -> Control, keypad -> NumericPad.
namespace ModifierFlag {
inline constexpr quint64 CapsLock = 1u << 16;
inline constexpr quint64 Shift = 1u << 17;
inline constexpr quint64 Control = 1u << 18;
inline constexpr quint64 Option = 1u << 19;
inline constexpr quint64 Command = 1u << 20;
inline constexpr quint64 NumericPad = 1u << 21;
inline constexpr quint64 DeviceIndependentMask = 0xffff0000u;
} // namespace ModifierFlag

// Virtual key codes of the platform for the keys the system tests by code; other keys have -1.
namespace KeyCode {
inline constexpr int Return = 36;
inline constexpr int Tab = 48;
inline constexpr int Space = 49;
inline constexpr int Delete = 51;
inline constexpr int Escape = 53;
inline constexpr int KeypadEnter = 76;
inline constexpr int Home = 115;
inline constexpr int PageUp = 116;
inline constexpr int ForwardDelete = 117;
inline constexpr int End = 119;
inline constexpr int PageDown = 121;
inline constexpr int LeftArrow = 123;
inline constexpr int RightArrow = 124;
inline constexpr int DownArrow = 125;
inline constexpr int UpArrow = 126;
} // namespace KeyCode

// A user input event as the system reads it: the platform's type, modifier flags and key code, made from
// Qt's event.
struct PLM_PLATFORM_EXPORT Event {
    EventType type = EventType::None;
    quint64 modifierFlags = 0;
    int keyCode = -1;
    QString characters;
    int clickCount = 0;
    // In the window's coordinates.
    QPointF locationInWindow;
    QPointer<QWidget> window;

    // Key and mouse button presses and releases, drags, wheel, tablet and gesture events: what counts as the
    // user's activity (moves, entering and leaving, modifier changes do not).
    bool isUserActivity() const;

    // The event for a Qt input event; type None for events that are not input.
    static Event fromQtEvent(const QEvent& event, QWidget* window = nullptr);
    static quint64 modifierFlagsFromQt(Qt::KeyboardModifiers modifiers);
    static Qt::KeyboardModifiers qtModifiersFromFlags(quint64 flags);
    static int keyCodeFromQtKey(int key);
};

} // namespace platform
