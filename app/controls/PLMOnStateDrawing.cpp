/*
 * Fills the plate with antialiasing in a tint chosen by the view's darkness, and saves and
 * restores the painter so that the caller's render hints survive.
 */
#include "PLMOnStateDrawing.h"

#include "PLMControlColors.h"

#include <QPainter>
#include <QPainterPath>

namespace PLMOnStateDrawing {

void drawOnStateBackground(QPainter& painter, const QRectF& frame, const QWidget* view)
{
    QPainterPath plate;
    plate.addRoundedRect(frame.adjusted(1, 3, -1, -3), 3, 3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(plate, PLMControlColors::white(PLMControlColors::viewIsDark(view) ? 1.0 : 0.0, 0.07));
    painter.restore();
}

} // namespace PLMOnStateDrawing
