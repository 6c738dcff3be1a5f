/*
 * Fills a one-point line inside the bottom edge of a row, in a colour chosen from the appearance
 * of the list passed in, as the row has no widget of its own to ask here.
 */
#include "JXUITableRowView.h"

#include "PLMControlColors.h"

#include "platform/appkit/SystemColors.h"

#include <QPainter>

void JXUITableRowView::drawSeparator(QPainter& painter, const QRectF& rowRect, const QWidget* list) const
{
    const QColor color = PLMControlColors::viewIsDark(list)
        ? platform::tertiaryLabelColor(PLMControlColors::paletteOf(list))
        : PLMControlColors::white(0.9);
    // For a row at the origin, 200 wide and 24 high, with an indent of 10, the line covers x 10 to
    // 200 and y 23 to 24.
    painter.fillRect(QRectF(rowRect.left() + m_indent, rowRect.bottom() - 1, rowRect.width() - m_indent, 1), color);
}
