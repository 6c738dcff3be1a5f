#pragma once

#include "framework/AppKitExport.h"

#include <QRectF>

class QPainter;

// The row of a group (a section heading inside a list): a light or dark grey band with a hairline at its bottom
// and, on request, one at its top.
class JX_EXPORT JXGroupTableRowView {
public:
    bool drawsTopLine() const { return m_drawsTopLine; }
    void setDrawsTopLine(bool draws) { m_drawsTopLine = draws; }

    // Draws the band of the row's bounds where it meets the dirty rectangle.
    void drawBackgroundInRect(QPainter& painter, const QRectF& bounds, const QRectF& dirty, bool dark) const;

private:
    bool m_drawsTopLine = false;
};
