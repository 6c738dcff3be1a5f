/*
 * Paints the icon afresh on each call, with nothing cached. The layout is computed in points from
 * calendarImageSize, and the pixmap's device-pixel ratio scales it to real pixels.
 */
#include "framework/controls/JXCalendarImages.h"

#include <QPainter>

namespace JXCalendarImages {

QSize calendarImageSize(bool small)
{
    return small ? QSize(12, 12) : QSize(16, 16);
}

QPixmap calendarImage(bool small, qreal devicePixelRatio)
{
    const QSize size = calendarImageSize(small);
    QPixmap pixmap(size * devicePixelRatio);
    // Set before the painter opens, so that everything below can be given in points.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-point insets leave room for the 1-point outline; at 16 points the page is 14 x 14.
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1.5, -1, -0.5);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(page, 1.5, 1.5);
    painter.fillRect(QRectF(page.left(), page.top(), page.width(), page.height() * 0.28), QColor(214, 60, 50));
    // Days: a grid of small squares under the strip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 120, 120));
    const int columns = small ? 3 : 4;
    const int rows = small ? 2 : 3;
    // At 16 points this is (14 - 2) / 4 = 3; each day square fills the middle 0.6 of its cell, 1.8
    // points.
    const double cell = (page.width() - 2) / columns;
    const double top = page.top() + page.height() * 0.28 + 1;
    const double rowHeight = (page.bottom() - top - 1) / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            painter.drawRect(QRectF(page.left() + 1 + column * cell + cell * 0.2,
                top + row * rowHeight + rowHeight * 0.2, cell * 0.6, rowHeight * 0.6));
    }
    return pixmap;
}

} // namespace JXCalendarImages
