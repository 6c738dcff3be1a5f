#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QPalette>

class QWidget;

// The appearance tests and flat colours the shared small views and controls draw with. A view is dark when
// its own palette is; the application when the application's palette is.
namespace PLMControlColors {

PLM_EXPORT bool viewIsDark(const QWidget* view);
PLM_EXPORT bool applicationIsDark();
// The palette the view's semantic colours resolve against: its own, else the application's.
PLM_EXPORT QPalette paletteOf(const QWidget* view);
// A grey of the level (0 black, 1 white) at the opacity.
PLM_EXPORT QColor white(double level, double alpha = 1.0);
// The one-point frame lines of holders and message bars: the tertiary label colour when dark, white 0.85.
PLM_EXPORT QColor frameLineColor(const QWidget* view);

} // namespace PLMControlColors
