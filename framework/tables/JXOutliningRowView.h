#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Cell.h"

#include <QColor>
#include <QRectF>

class QPainter;

// The drawing state of one row of a JXOutliningView: the flat selection of the rounded-selection outline (a
// band, a line at the top when the row above is not selected and at the bottom when the row below is not),
// no band while the row is being edited, and cell contents that never take the selected look.
class JX_EXPORT JXOutliningRowView {
public:
    bool isEditedRow() const { return m_editedRow; }
    void setEditedRow(bool edited) { m_editedRow = edited; }
    bool isPreviousRowSelected() const { return m_previousRowSelected; }
    void setPreviousRowSelected(bool selected) { m_previousRowSelected = selected; }
    bool isNextRowSelected() const { return m_nextRowSelected; }
    void setNextRowSelected(bool selected) { m_nextRowSelected = selected; }
    // Invalid: the palette's control background.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    platform::CellBackgroundStyle interiorBackgroundStyle() const { return platform::CellBackgroundStyle::Normal; }

    // Draws a selected row's selection within the dirty rectangle of its bounds; emphasized when its list has
    // the keyboard focus. The edge lines belong to rows inside a table only.
    void drawSelectionInRect(QPainter& painter, const QRectF& bounds, const QRectF& dirty, bool emphasized,
        bool insideTable, const QColor& controlBackground) const;

private:
    bool m_editedRow = false;
    bool m_previousRowSelected = false;
    bool m_nextRowSelected = false;
    QColor m_backgroundColor;
};
