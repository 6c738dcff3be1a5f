/*
 * Shows progress at once from a fractional value; a null bar is ignored.
 */
#include "framework/foundation/desktop/JXProgressIndicatorAdditions.h"

#include <QProgressBar>
#include <cmath>

namespace JXProgressIndicatorAdditions {

void setDoubleValueAndDisplay(QProgressBar* indicator, double value)
{
    if (!indicator)
        return;
    // With a range of 0 to 100, 41.6 gives 42 and 150 gives 100.
    indicator->setValue(
        int(std::lround(std::clamp(value, double(indicator->minimum()), double(indicator->maximum())))));
    indicator->repaint();
}

} // namespace JXProgressIndicatorAdditions
