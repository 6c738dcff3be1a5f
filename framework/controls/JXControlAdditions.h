#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QList>
#include <QRect>

class QAbstractButton;
class QScreen;

namespace platform {
class SegmentedControl;
}

// Small operations on buttons, segmented controls and screens.
namespace JXControlAdditions {

// Gives the button's title the colour; nothing without a colour or with an empty title.
JX_EXPORT void setTextColor(QAbstractButton& button, const QColor& color);

// The look of a segmented control's segments: the first four leave room for their bezel's ends.
enum class JXSegmentStyle {
    Automatic,
    TexturedRounded,
    TexturedSquare,
    SmallSquare,
    Rounded,
    RoundRect,
    Capsule,
    Separated
};

// Sizes every segment to its text and the control to their natural width (plus 4 for the styles with bezel
// ends), rounded up; with recenter the control's centre stays where it was. x is rounded to a whole point.
JX_EXPORT void sizeAllSegmentsToFitTextAndRecenter(
    platform::SegmentedControl& control, bool recenter, JXSegmentStyle style = JXSegmentStyle::Automatic);

// The screen that shows the desktop's dock or panel: the first whose available area is narrower than it
// (a panel at a side: vertical), else the first whose available area plus the menu bar is shorter than it (a
// panel at the top or bottom). None when no screen has one (often so on Wayland, which tells nothing).
JX_EXPORT QScreen* screenForDockIsVertical(bool* vertical);
// The same over (geometry, available geometry) pairs: the index found, -1 for none.
JX_EXPORT int indexOfScreenForDock(const QList<std::pair<QRect, QRect>>& screens, int menuBarHeight, bool* vertical);

} // namespace JXControlAdditions
