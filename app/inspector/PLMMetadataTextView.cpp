/*
 * A press takes the keyboard focus first, then gets its normal handling.
 */
#include "app/inspector/PLMMetadataTextView.h"

#include <QMouseEvent>

void PLMMetadataTextView::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    platform::TextView::mousePressEvent(event);
}
