/*
 * Recolours a button's title, fits a segmented control to its segments and finds the screen that
 * gives up space to a dock or panel. The functions are independent and keep no state. The screen
 * search works on plain rectangles, which screenForDockIsVertical collects in screen order so that
 * the index found leads back to the screen.
 */
#include "framework/controls/JXControlAdditions.h"

#include "platform/appkit/SegmentedControl.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QToolButton>
#include <cmath>

namespace JXControlAdditions {

void setTextColor(QAbstractButton& button, const QColor& color)
{
    if (!color.isValid() || button.text().isEmpty())
        return;
    // The Disabled group is left out, so a disabled button does not take this colour.
    QPalette palette = button.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::ButtonText, color);
        palette.setColor(group, QPalette::WindowText, color);
    }
    button.setPalette(palette);
}

void sizeAllSegmentsToFitTextAndRecenter(platform::SegmentedControl& control, bool recenter, JXSegmentStyle style)
{
    // Automatic widths: every segment as wide as its own content.
    for (QToolButton* segment : control.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // Old limits have to go first, as adjustSize stays within them.
        segment->setMinimumWidth(0);
        segment->setMaximumWidth(QWIDGETSIZE_MAX);
        segment->adjustSize();
    }
    const bool bezelEnds = style == JXSegmentStyle::Automatic || style == JXSegmentStyle::TexturedRounded
        || style == JXSegmentStyle::TexturedSquare || style == JXSegmentStyle::SmallSquare;
    const double width = std::ceil(control.sizeHint().width() + (bezelEnds ? 4 : 0));
    const QRect frame = control.geometry();
    // Half the growth goes to each side: a frame at x 100 that grows from 80 to 100 wide moves to
    // 90, its centre still at 140.
    double x = frame.x();
    if (recenter)
        x -= (width - frame.width()) / 2;
    control.setGeometry(int(std::round(x)), frame.y(), int(width), frame.height());
}

int indexOfScreenForDock(const QList<std::pair<QRect, QRect>>& screens, int menuBarHeight, bool* vertical)
{
    if (vertical)
        *vertical = false;
    for (int i = 0; i < screens.size(); ++i) {
        const auto& [frame, visible] = screens.at(i);
        if (frame.width() > visible.width()) {
            if (vertical)
                *vertical = true;
            return i;
        }
        // With a menu bar of 24 and a height of 1080, 1056 available is no match but 1000 is.
        if (frame.height() > visible.height() + menuBarHeight)
            return i;
    }
    return -1;
}

QScreen* screenForDockIsVertical(bool* vertical)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<std::pair<QRect, QRect>> frames;
    for (QScreen* screen : screens)
        frames.append({screen->geometry(), screen->availableGeometry()});
    // This desktop keeps no menu bar across the screen's top.
    const int index = indexOfScreenForDock(frames, 0, vertical);
    return index >= 0 ? screens.at(index) : nullptr;
}

} // namespace JXControlAdditions
