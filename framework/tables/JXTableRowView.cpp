/*
 * Paints what lies under a row's cells and works out the colour and shape of the row's own
 * selection. drawBackground layers the parts in a fixed order, and an attention highlight or a
 * label band ends the drawing early. drawSelection asks selectionColor first and touches the
 * painter only when it gets a colour; otherwise the caller learns from the result that the
 * platform's selection is due. The drawing methods change none of the row's state.
 */
#include "JXTableRowView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace jxtablerowview {

void fillRoundedRect(QPainter& painter, const QRectF& rect, double radius, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

} // namespace jxtablerowview

QColor JXTableRowView::effectiveLabelBackgroundColor(const QColor& rowBackground) const
{
    if (!m_labelBackgroundColor.isValid())
        return {};
    // At opacity 0.25 the band lies a quarter of the way from the row's background to the label
    // colour. Without a valid background there is nothing to mix with, so the label colour is used
    // whole.
    if (m_labelBackgroundOpacity < 1.0 && rowBackground.isValid())
        return JXColorAdditions::blendedColor(rowBackground, m_labelBackgroundOpacity, m_labelBackgroundColor);
    return m_labelBackgroundColor;
}

void JXTableRowView::drawBackground(QPainter& painter, const QRectF& rowRect, double contentLeft,
    const QColor& rowBackground, bool selected, bool emphasized) const
{
    using jxtablerowview::fillRoundedRect;
    const QColor background = rowBackground.isValid() ? rowBackground : QColor(Qt::white);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The separator spans the full row, indentation included, and does not return, so a highlight,
    // band or marker can still be drawn over it.
    if (m_sectionSeparator) {
        const QColor contrast = JXColorAdditions::contrastingLabelColor(background);
        painter.fillRect(rowRect, JXColorAdditions::blendedColor(background, 0.02, contrast));
        const QColor line = JXColorAdditions::blendedColor(background, 0.15, contrast);
        painter.fillRect(QRectF(rowRect.x(), rowRect.y(), rowRect.width(), 1), line);
        painter.fillRect(QRectF(rowRect.x(), rowRect.bottom() - 1, rowRect.width(), 1), line);
    }

    const double x0 = rowRect.x() + contentLeft;
    if (m_drawsAttentionHighlight) {
        const QRectF highlight(x0, rowRect.y(), rowRect.right() - x0, rowRect.height());
        painter.fillRect(highlight, JXColorPlmAppKitAdditions::plumenerAttentionHighlightBorderColor());
        // The border is the outer fill left showing: the inner fill is one pixel smaller on each
        // side.
        painter.fillRect(
            highlight.adjusted(1, 1, -1, -1), JXColorPlmAppKitAdditions::plumenerAttentionHighlightBackgroundColor());
        painter.restore();
        return;
    }

    if (m_labelBackgroundColor.isValid()) {
        const QColor band = effectiveLabelBackgroundColor(background);
        // For a row 300 wide and 24 high at the origin with contentLeft 16, the band runs from x
        // 16 to 299 and from y 1 to 23, which leaves a gap to the rows above and below.
        const QRectF label(x0, rowRect.y() + 1, rowRect.right() - x0 - 1, rowRect.height() - 2);
        fillRoundedRect(painter, label, 2.0, band);
        if (m_showsSecondarySelectionIndicator && !selected) {
            // Starts 21 points into the band, so the label colour stays visible to the left of the
            // marker; in the example above it runs from x 37 to 298.
            const QRectF marker = label.adjusted(1 + 20, 1, -1, -1);
            const QColor markerColor = JXColorAdditions::secondarySelectionHighlightColor(band);
            fillRoundedRect(painter, marker, 1.0, markerColor);
            QPainterPath outline;
            // Half a pixel inward puts the centre of the one-pixel pen on pixel centres, which
            // keeps the antialiased line sharp.
            outline.addRoundedRect(marker.adjusted(0.5, 0.5, -0.5, -0.5), 1.0, 1.0);
            painter.strokePath(outline,
                QPen(JXColorAdditions::blendedColor(
                    markerColor, 0.5, JXColorAdditions::contrastingLabelColor(markerColor))));
        }
        painter.restore();
        return;
    }

    if (m_showsSecondarySelectionIndicator && !selected) {
        QRectF marker(x0, rowRect.y(), rowRect.right() - x0 - 2, rowRect.height());
        // A row without indentation gets the 2-point gap on the left as well: 300 wide, the marker
        // runs from 2 to 298.
        if (contentLeft <= 0)
            marker.adjust(2, 0, 0, 0);
        QColor color;
        if (m_selectionStyle == 2 && !JXColorAdditions::isGray(background)) {
            color = JXColorAdditions::secondarySelectionHighlightColor(background);
        } else {
            const QPalette palette = QGuiApplication::palette();
            color = emphasized
                ? JXColorAdditions::blendedColor(palette.color(QPalette::Active, QPalette::Highlight), 0.8, background)
                : JXColorAdditions::blendedColor(palette.color(QPalette::Inactive, QPalette::Highlight),
                    JXColorAdditions::contrastsWithWhite(background) ? 0.3 : 0.5, background);
        }
        if (m_usesInsetSelectionStyle)
            fillRoundedRect(painter, marker.intersected(rowRect).adjusted(10, 0, -10, 0), 4.0, color);
        else
            fillRoundedRect(painter, marker, 2.0, color);
    }
    painter.restore();
}

QPainterPath JXTableRowView::insetSelectionPath(const QRectF& rowRect, bool previousSelected, bool nextSelected)
{
    constexpr double radius = 5.0;
    // Both ends are inset by 10, while the full height is kept so that the bands of neighbouring
    // selected rows touch.
    const QRectF band = rowRect.adjusted(10, 0, -10, 0);
    QPainterPath path;
    if (previousSelected && nextSelected) {
        path.addRect(band);
        return path;
    }
    path.addRoundedRect(band, radius, radius);
    // Square the corners that join a selected neighbour.
    QPainterPath square;
    // The strip is as tall as the corner radius, or the row if that is lower, so it covers just
    // the rounded part on the joined side.
    if (previousSelected)
        square.addRect(QRectF(band.x(), band.y(), band.width(), std::min(radius, band.height())));
    if (nextSelected)
        square.addRect(QRectF(
            band.x(), band.bottom() - std::min(radius, band.height()), band.width(), std::min(radius, band.height())));
    return path.united(square).simplified();
}

std::optional<QColor> JXTableRowView::selectionColor(const QColor& rowBackground, bool emphasized) const
{
    if (m_selectionStyle == 1) {
        if (!emphasized || JXColorAdditions::contrastsWithWhite(rowBackground))
            return std::nullopt;
        // The accent, a fifth lighter.
        const QColor accent = platform::alternateSelectedControlColor().toHsl();
        // The cap matters for light accents: lightness 0.5 becomes 0.6, but 0.9 would give 1.08,
        // which QColor rejects as out of range.
        return QColor::fromHslF(
            accent.hslHueF(), accent.hslSaturationF(), std::min(1.0f, accent.lightnessF() * 1.2f), 1.0f);
    }
    if (m_selectionStyle == 2) {
        // A grey list keeps the platform's selection; without a list colour the row's background counts.
        if (m_tableViewBackgroundColor.isValid() && JXColorAdditions::isGray(m_tableViewBackgroundColor))
            return std::nullopt;
        // The grey test looks at the list's colour alone, so a grey row background with no list
        // colour set still gets a colour of its own.
        const QColor list = m_tableViewBackgroundColor.isValid() ? m_tableViewBackgroundColor : rowBackground;
        return emphasized ? JXColorAdditions::colorAdjustedForSelection(list)
                          : JXColorAdditions::colorAdjustedForDisabledSelection(list);
    }
    return std::nullopt;
}

bool JXTableRowView::drawSelection(QPainter& painter, const QRectF& rowRect, const QColor& rowBackground,
    bool emphasized, bool previousSelected, bool nextSelected) const
{
    const std::optional<QColor> colour = selectionColor(rowBackground, emphasized);
    if (!colour)
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_usesInsetSelectionStyle)
        painter.fillPath(insetSelectionPath(rowRect, previousSelected, nextSelected), *colour);
    else
        painter.fillRect(rowRect, *colour);
    painter.restore();
    return true;
}

void JXTableRowView::drawDraggingDestinationFeedback(QPainter& painter, const QRectF& rowRect)
{
    painter.fillRect(rowRect, platform::alternateSelectedControlColor());
}
