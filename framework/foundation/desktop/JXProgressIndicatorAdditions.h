#pragma once

#include "framework/AppKitExport.h"

class QProgressBar;

namespace JXProgressIndicatorAdditions {

// Sets the value (rounded to the bar's whole steps) and repaints the bar at once, without waiting for the
// event loop: long operations on the main thread call it between steps.
JX_EXPORT void setDoubleValueAndDisplay(QProgressBar* indicator, double value);

} // namespace JXProgressIndicatorAdditions
