/*
 * Draws a frame around the area below a segmented control, with the top edge in two pieces that
 * stop at the control's left and right sides. The position is read from the control at each paint,
 * so no geometry is stored here.
 */
#include "PLMBorderedWhiteSegmentedTabHolderView.h"

#include "PLMControlColors.h"

#include <QPainter>
#include <cmath>

PLMBorderedWhiteSegmentedTabHolderView::PLMBorderedWhiteSegmentedTabHolderView(QWidget* parent)
    : QWidget(parent)
{
}

void PLMBorderedWhiteSegmentedTabHolderView::setSegmentedControl(QWidget* control)
{
    m_segmentedControl = control;
    update();
}

void PLMBorderedWhiteSegmentedTabHolderView::paintEvent(QPaintEvent*)
{
    // The QPointer turns null when the control is destroyed, so a holder that outlives its control
    // lands here too.
    if (!m_segmentedControl)
        return;
    // mapTo needs this view to be an ancestor of the control, though not its direct parent.
    const QRectF control(m_segmentedControl->mapTo(this, QPoint(0, 0)), m_segmentedControl->size());
    // Rounded up to put the line on a whole point: a control at y 4 with height 23 has its middle
    // at 15.5, so the line is drawn at 16.
    const double line = std::ceil(control.center().y());
    const QColor color = PLMControlColors::frameLineColor(this);
    QPainter painter(this);
    painter.fillRect(QRectF(0, line, control.left(), 1), color);
    painter.fillRect(QRectF(control.right(), line, width() - control.right(), 1), color);
    painter.fillRect(QRectF(0, line, 1, height() - line), color);
    painter.fillRect(QRectF(width() - 1, line, 1, height() - line), color);
    painter.fillRect(QRectF(1, height() - 1, width() - 2, 1), color);
}
