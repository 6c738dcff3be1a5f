/*
 * Fills the grey band first and then the lines over it, each cut to the dirty rectangle; the
 * bounds only place the lines.
 */
#include "framework/tables/JXGroupTableRowView.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

void JXGroupTableRowView::drawBackgroundInRect(
    QPainter& painter, const QRectF& bounds, const QRectF& dirty, bool dark) const
{
    painter.fillRect(dirty, dark ? QColor::fromRgbF(0.2f, 0.2f, 0.2f) : QColor::fromRgbF(0.96f, 0.96f, 0.96f));
    QColor tertiary = QApplication::palette().color(QPalette::PlaceholderText);
    const QRectF top(bounds.x(), bounds.y(), bounds.width(), 1);
    if (m_drawsTopLine && top.intersects(dirty))
        painter.fillRect(top.intersected(dirty), dark ? tertiary : QColor::fromRgbF(0, 0, 0, 0.15f));
    // Taking 1 off keeps the line inside the row: a row from 0 to 24 gets it at 23.
    const QRectF bottom(bounds.x(), bounds.bottom() - 1, bounds.width(), 1);
    if (bottom.intersects(dirty))
        painter.fillRect(bottom.intersected(dirty), dark ? tertiary : QColor::fromRgbF(0, 0, 0, 0.1f));
}
