/*
 * Paints a selected row as a translucent-looking flat band plus one-unit edge lines, with colours
 * chosen by focus and blended against the row's background. The neighbour flags decide which edges
 * appear, so a run of selected rows reads as one block.
 */
#include "JXOutliningRowView.h"

#include "framework/controls/JXColorHSLAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QPainter>

namespace jxoutliningrowview {

// The fill of selected rows in a focused list: the accent, lightened.
QColor selectedControlColor()
{
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    JXColorHSLAdditions::getHue_saturation_lightness_alpha(
        platform::alternateSelectedControlColor(), &hue, &saturation, &lightness, nullptr);
    // Moves the lightness three quarters of the way to white, so 0.5 becomes 0.5 + 0.5 * 0.75 =
    // 0.875; it cannot pass 1.0. The result is opaque.
    return JXColorHSLAdditions::colorWithDeviceHue_saturation_lightness_alpha(
        hue, saturation, lightness + (1.0 - lightness) * 0.75, 1.0);
}

} // namespace jxoutliningrowview

void JXOutliningRowView::drawSelectionInRect(QPainter& painter, const QRectF& bounds, const QRectF& dirty,
    bool emphasized, bool insideTable, const QColor& controlBackground) const
{
    const QColor line = emphasized ? platform::alternateSelectedControlColor() : QColor::fromRgbF(0.45f, 0.45f, 0.45f);
    const QColor fill = emphasized ? jxoutliningrowview::selectedControlColor() : QColor::fromRgbF(0.8f, 0.8f, 0.8f);
    const QColor base = m_backgroundColor.isValid() ? m_backgroundColor : controlBackground;
    const QRectF area = bounds & dirty;
    // An edited row skips only the band; its edge lines are still drawn below.
    if (!m_editedRow)
        painter.fillRect(area, JXColorAdditions::blendedColor(fill, 0.4, base));
    if (!insideTable)
        return;
    const QColor edge = JXColorAdditions::blendedColor(line, 0.2, base);
    // With rows 3 and 4 selected, row 3 draws only the top line and row 4 only the bottom one.
    if (!m_previousRowSelected)
        painter.fillRect(QRectF(bounds.left(), bounds.top(), bounds.width(), 1) & dirty, edge);
    if (!m_nextRowSelected)
        painter.fillRect(QRectF(bounds.left(), bounds.top() + bounds.height() - 1, bounds.width(), 1) & dirty, edge);
}
