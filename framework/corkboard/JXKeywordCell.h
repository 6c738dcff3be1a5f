#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;
class QWidget;

// Draws a row of keyword colour chips: as many as the object value asks for, at most one per colour,
// wrapping into further rows when one row is too narrow.
class JX_EXPORT JXKeywordCell {
public:
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    const QList<QColor>& colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors) { m_colors = colors; }
    // The number of chips to draw.
    qint64 objectValue() const { return m_objectValue; }
    void setObjectValue(qint64 count) { m_objectValue = count; }

    // The filled squares of the chips in the frame, in colour order.
    QList<QRectF> chipRectsInFrame(const QRectF& frame) const;
    void drawInteriorWithFrame_inView(QPainter& painter, const QRectF& frame, const QWidget* view = nullptr) const;

private:
    double m_rowHeight = 16;
    QList<QColor> m_colors;
    qint64 m_objectValue = 0;
};
