#pragma once

#include <QRectF>

class QPainter;
class QWidget;

// The faint rounded plate behind a header button that is on: the frame inset by 1 point sideways and 3
// points vertically, radius 3, white (dark) or black (light) at 7 %.
namespace PLMOnStateDrawing {

void drawOnStateBackground(QPainter& painter, const QRectF& frame, const QWidget* view);

} // namespace PLMOnStateDrawing
