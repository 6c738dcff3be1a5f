#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <optional>

class QPainter;

// The drawing state of one row of a table or outline, which the list's delegate sets for the row's item:
// selection style, the list's background, a label-colour band behind the title, the secondary selection
// indicator (the item another editor shows), an attention highlight and a section separator. The view asks
// it to draw under the row's cells (JXOutlineView keeps one per shown item). Main thread only.
class JX_EXPORT JXTableRowView {
public:
    // 0 the platform's selection, 1 accent, 2 derived from the list's background colour.
    qint64 selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(qint64 style) { m_selectionStyle = style; }
    bool usesInsetSelectionStyle() const { return m_usesInsetSelectionStyle; }
    void setUsesInsetSelectionStyle(bool inset) { m_usesInsetSelectionStyle = inset; }
    // The list's background, against which style 2 and the label band are computed; invalid: none.
    QColor tableViewBackgroundColor() const { return m_tableViewBackgroundColor; }
    void setTableViewBackgroundColor(const QColor& color) { m_tableViewBackgroundColor = color; }
    // Invalid: no band.
    QColor labelBackgroundColor() const { return m_labelBackgroundColor; }
    void setLabelBackgroundColor(const QColor& color) { m_labelBackgroundColor = color; }
    // Below 1 the label colour is mixed into the row's background by this fraction.
    double labelBackgroundOpacity() const { return m_labelBackgroundOpacity; }
    void setLabelBackgroundOpacity(double opacity) { m_labelBackgroundOpacity = opacity; }
    bool drawsAttentionHighlight() const { return m_drawsAttentionHighlight; }
    void setDrawsAttentionHighlight(bool draws) { m_drawsAttentionHighlight = draws; }
    bool showsSecondarySelectionIndicator() const { return m_showsSecondarySelectionIndicator; }
    void setShowsSecondarySelectionIndicator(bool shows) { m_showsSecondarySelectionIndicator = shows; }
    bool isSectionSeparator() const { return m_sectionSeparator; }
    void setSectionSeparator(bool separator) { m_sectionSeparator = separator; }
    bool fieldEditorUsesTableViewBackgroundColor() const { return m_fieldEditorUsesTableViewBackgroundColor; }
    void setFieldEditorUsesTableViewBackgroundColor(bool uses) { m_fieldEditorUsesTableViewBackgroundColor = uses; }

    // The colour of the label band: the label colour itself, or below opacity 1 the background blended
    // towards it by the opacity. Invalid without a label colour.
    QColor effectiveLabelBackgroundColor(const QColor& rowBackground) const;

    // Draws the row's background parts into the row rectangle. contentLeft is where the row's first cell
    // begins (after the outline's indentation); rowBackground is the colour behind the row.
    void drawBackground(QPainter& painter, const QRectF& rowRect, double contentLeft, const QColor& rowBackground,
        bool selected, bool emphasized) const;

    // The colour of the row's own selection; none when the platform's selection is drawn instead.
    std::optional<QColor> selectionColor(const QColor& rowBackground, bool emphasized) const;
    // Draws the selection of a selected row in styles 1 and 2; false when the platform's selection is to be
    // drawn instead (style 0, style 2 on a grey list, style 1 unfocused). Inset selections have rounded ends
    // that join across the neighbouring selected rows.
    bool drawSelection(QPainter& painter, const QRectF& rowRect, const QColor& rowBackground, bool emphasized,
        bool previousSelected, bool nextSelected) const;
    // The shape of an inset selection in the row (5-point corners where the band of selected rows ends).
    static QPainterPath insetSelectionPath(const QRectF& rowRect, bool previousSelected, bool nextSelected);
    // A drop onto the row.
    static void drawDraggingDestinationFeedback(QPainter& painter, const QRectF& rowRect);

private:
    qint64 m_selectionStyle = 0;
    bool m_usesInsetSelectionStyle = false;
    QColor m_tableViewBackgroundColor;
    QColor m_labelBackgroundColor;
    double m_labelBackgroundOpacity = 1.0;
    bool m_drawsAttentionHighlight = false;
    bool m_showsSecondarySelectionIndicator = false;
    bool m_sectionSeparator = false;
    bool m_fieldEditorUsesTableViewBackgroundColor = false;
};
