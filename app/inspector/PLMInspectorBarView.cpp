/*
 * Styles a header bar at construction: a border along the bottom edge only, a light background,
 * and separate light and dark border colors.
 */
#include "app/inspector/PLMInspectorBarView.h"

#include "platform/appkit/SystemColors.h"

#include <QColor>

PLMInspectorBarView::PLMInspectorBarView(QWidget* parent)
    : JXHeaderFooterView(parent)
{
    setHasTopBorder(false);
    setHasBottomBorder(true);
    setLightModeBackgroundColor(QColor::fromRgbF(0.96, 0.96, 0.96));
    setLightModeBorderColor(QColor::fromRgbF(0.82, 0.82, 0.82));
    setDarkModeBorderColor(platform::tertiaryLabelColor());
}
