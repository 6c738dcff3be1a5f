/*
 * Lays colour chips out as squares in a frame and fills them; drawing takes its squares from the
 * layout method, so what is painted matches what a caller measures.
 */
#include "framework/corkboard/JXKeywordCell.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QList<QRectF> JXKeywordCell::chipRectsInFrame(const QRectF& frame) const
{
    QList<QRectF> rects;
    const qint64 count = std::min<qint64>(m_colors.size(), std::max<qint64>(m_objectValue, 0));
    if (count <= 0)
        return rects;
    const double height = frame.height();
    double side = 0;
    double spare = 0;
    if (m_rowHeight > 0 && height >= m_rowHeight) {
        // The chip side stays within 4 to 16 and the rest is split above and below: row height 20
        // in a frame 40 high gives side 16 and a top margin of 2.
        side = std::clamp(m_rowHeight, 4.0, 16.0);
        spare = m_rowHeight - side;
    } else {
        side = std::clamp(height, 4.0, 16.0);
        spare = height - side;
    }
    const double top = frame.y() + std::floor(spare / 2);
    if (double(count) * side <= frame.width()) {
        for (qint64 i = 0; i < count; ++i)
            rects.append(QRectF(frame.x() + double(i) * side, top, side, side).adjusted(1, 1, -1, -1));
        return rects;
    }
    // Chips that do not fit the grid are dropped: five chips of side 16 in a 40 by 32 frame give 2
    // per row, 2 rows, 4 drawn.
    const qint64 perRow = qint64(std::floor(frame.width() / side));
    const qint64 rows = qint64(std::floor(height / side));
    const qint64 drawn = std::min(count, perRow * rows);
    for (qint64 i = 0; i < drawn; ++i) {
        const double x = frame.x() + double(i % perRow) * side;
        const double y = top + double(i / perRow) * side;
        rects.append(QRectF(x, y, side, side).adjusted(1, 1, -1, -1));
    }
    return rects;
}

void JXKeywordCell::drawInteriorWithFrame_inView(QPainter& painter, const QRectF& frame, const QWidget*) const
{
    const QList<QRectF> rects = chipRectsInFrame(frame);
    painter.save();
    for (qsizetype i = 0; i < rects.size(); ++i)
        painter.fillRect(rects.at(i), m_colors.at(i));
    painter.restore();
}
