/*
 * Fixes the bar's borders once, at construction: the origin decides the top one, while the bottom
 * one is always set.
 */
#include "app/inspector/PLMSnapshotsHeaderView.h"

#include "platform/appkit/SystemColors.h"

#include <QColor>

PLMSnapshotsHeaderView::PLMSnapshotsHeaderView(Origin origin, QWidget* parent)
    : JXHeaderFooterView(parent)
{
    setHasTopBorder(origin == FromInterface);
    setHasBottomBorder(true);
    setLightModeBorderColor(QColor::fromRgbF(0.82, 0.82, 0.82));
    setDarkModeBorderColor(platform::tertiaryLabelColor());
}
