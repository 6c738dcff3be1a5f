/*
 * Swaps one child widget for another, at once while the container is hidden, otherwise through the
 * sliding helper of JXViewAdditions.
 */
#include "JXSlidingSuperview.h"

#include "framework/foundation/desktop/JXViewAdditions.h"

JXSlidingSuperview::JXSlidingSuperview(QWidget* parent)
    : QWidget(parent)
{
}

JXSlidingSuperview::~JXSlidingSuperview() = default;

void JXSlidingSuperview::replaceSubview_with_slideDirection(QWidget* oldView, QWidget* newView, int direction)
{
    // Unless the old view is a direct child, nothing changes.
    if (!oldView || !newView || oldView->parentWidget() != this)
        return;
    newView->setGeometry(oldView->geometry());
    if (!isVisible()) {
        newView->setParent(this);
        // setParent leaves a widget hidden, so it must be shown explicitly.
        newView->show();
        oldView->hide();
        oldView->setParent(nullptr);
        return;
    }
    // From the left the views move right.
    JXViewAdditions::slideReplacementView_overView_direction_flipped(
        newView, oldView, direction == 1 ? JXViewAdditions::JXSlideRight : JXViewAdditions::JXSlideLeft);
}
