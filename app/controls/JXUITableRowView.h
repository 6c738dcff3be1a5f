#pragma once

#include "app/PlumenerExport.h"
#include "framework/tables/JXTableRowView.h"

class QWidget;

// A row that draws, after its background, a one-point separator along its bottom edge starting `indent`
// points from the left: the tertiary label colour when the list is dark, else white 0.9.
class PLM_EXPORT JXUITableRowView : public JXTableRowView {
public:
    static constexpr double DefaultIndent = 10;

    double indent() const { return m_indent; }
    void setIndent(double indent) { m_indent = indent; }

    // The list is the table view the row belongs to (its appearance decides the colour).
    void drawSeparator(QPainter& painter, const QRectF& rowRect, const QWidget* list) const;

private:
    double m_indent = DefaultIndent;
};
