/*
 * Paints the board in one pass, back to front: background, freeform grid, empty message, thread
 * lines, ghost card, cards, section separators, marquee and drag bar. Later layers cover earlier
 * ones, so the order of the blocks decides what stays visible. The colour helpers reduce the
 * background to one solid colour, from which contrasting colours for text, lines and selection are
 * derived. The background fills share one pattern origin, which lets any layer paint background
 * back over itself without a visible seam. The ghost and bar rectangles drawn here are set by the
 * drag handling.
 */
#include "framework/corkboard/JXCorkboardEmptyMessage.h"
#include "framework/corkboard/JXCorkboardView.h"

#include "framework/corkboard/JXCorkboardViewMetrics.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/drawing/JXBezierPathAdditions.h"
#include "framework/foundation/drawing/JXStringHeightUtilities.h"
#include "framework/foundation/drawing/JXStringMetrics.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <qdrawutil.h>

namespace {

// An opaque or translucent grey: 0.0 is black, 1.0 is white, and the same value goes to all three
// channels.
QColor deviceWhite(double white, double alpha = 1.0)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

QPainterPath roundedRect(QRectF rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

bool JXCorkboardView::backgroundIsPattern() const
{
    return m_backgroundColor.style() == Qt::TexturePattern;
}

// One colour standing for the whole background, even when that is a texture. Contrast decisions
// use it because a textured brush has no single colour to compare with.
QColor JXCorkboardView::backgroundSolidColor() const
{
    return m_backgroundAverageColor;
}

bool JXCorkboardView::backgroundIsDark() const
{
    return JXColorAdditions::contrastsWithWhite(backgroundSolidColor());
}

// The colour for a thread without a usable colour of its own, also used for the ghost card and the
// drag bar in that case. Over a pattern there is no even colour to blend towards, so plain black
// is used; otherwise the label colour is blended with the background.
QColor JXCorkboardView::threadFallbackColor() const
{
    if (backgroundIsPattern())
        return Qt::black;
    const QColor background = backgroundSolidColor();
    return JXColorAdditions::blendedColor(JXColorAdditions::contrastingLabelColor(background), 0.8, background);
}

void JXCorkboardView::drawBackgroundColorInRect(QPainter& painter, QRectF rect)
{
    const QImage& texture = m_backgroundColor.textureImage();
    // The tile loop below needs an opaque tile and a painter that is at most translated. Solid
    // colours, missing images, tiles with alpha and scaled or rotated painters take the ordinary
    // brush fill.
    if (m_backgroundColor.style() != Qt::TexturePattern || texture.isNull() || texture.hasAlphaChannel()
        || painter.transform().type() > QTransform::TxTranslate) {
        // A texture's pattern is anchored at the board's top-left, whatever part is filled.
        painter.save();
        painter.setBrushOrigin(0, 0);
        painter.fillRect(rect, m_backgroundColor);
        painter.restore();
        return;
    }
    // An opaque tile is copied tile by tile from the board's top-left: plain copies, where a pattern fill of
    // a large area blends span by span.
    const double tileWidth = texture.width() / texture.devicePixelRatio();
    const double tileHeight = texture.height() / texture.devicePixelRatio();
    const QRectF area = rect.normalized();
    // Starting at a multiple of the tile size keeps the pattern anchored at the origin for any
    // dirty area. With a tile 64 wide and an area starting at x = 100, the first tile starts at
    // floor(100 / 64) * 64 = 64, and the intersection keeps only its part from 100 on.
    for (double y = std::floor(area.top() / tileHeight) * tileHeight; y < area.bottom(); y += tileHeight) {
        for (double x = std::floor(area.left() / tileWidth) * tileWidth; x < area.right(); x += tileWidth) {
            const QRectF tile = QRectF(x, y, tileWidth, tileHeight).intersected(area);
            if (!tile.isEmpty())
                painter.drawImage(tile, texture, tile.translated(-x, -y));
        }
    }
}

// Fills an arbitrary shape with the background, using the same origin as the rectangle fill so
// that the two join without a jump in the pattern. The tile copies cannot follow a path, so this
// goes through the brush.
void JXCorkboardView::drawBackgroundColorInPath(QPainter& painter, const QPainterPath& path)
{
    painter.save();
    painter.setBrushOrigin(0, 0);
    painter.fillPath(path, m_backgroundColor);
    painter.restore();
}

// Draws a shadow that reaches half the card spacing beyond the card on each side. An image of
// exactly that size is drawn unscaled with its middle left out; another size is stretched as a
// bordered image. The card has to be drawn afterwards, since it covers the part that was skipped.
void JXCorkboardView::drawShadowImage(QPainter& painter, const QImage& image, QRectF card) const
{
    const double half = m_interCardSpacing / 2.0;
    const QRectF target = card.adjusted(-half, -half, half, half);
    if (QSizeF(image.size()) == target.size()) {
        // The card's face covers the middle of the image: only the bands around it are blended.
        const QRectF covered = QRectF(half, half, card.width(), card.height()).adjusted(6, 6, -6, -6);
        const QRectF whole(QPointF(0, 0), QSizeF(image.size()));
        // A card no more than 12 units wide or high leaves no middle to skip, so the image is
        // drawn whole.
        if (covered.isEmpty()) {
            painter.drawImage(target.topLeft(), image);
            return;
        }
        const QRectF bands[] = {QRectF(0, 0, whole.width(), covered.top()),
            QRectF(0, covered.bottom(), whole.width(), whole.height() - covered.bottom()),
            QRectF(0, covered.top(), covered.left(), covered.height()),
            QRectF(covered.right(), covered.top(), whole.width() - covered.right(), covered.height())};
        for (const QRectF& band : bands)
            painter.drawImage(target.topLeft() + band.topLeft(), image, band);
        return;
    }
    // A card of another size (a freeform card grown with its text): the image's corners stay, its edges
    // stretch.
    const int margin = int(std::ceil(half)) + 6;
    const QMargins margins(margin, margin, margin, margin);
    qDrawBorderPixmap(&painter, target.toAlignedRect(), margins, QPixmap::fromImage(image));
}

// Repaints what lies in the dirty rectangle, in board coordinates. Most layers test their own
// rectangles against it first, so a small update does not redraw the whole board. The painter's
// state is saved once and restored at the end, so pens, fonts and render hints set on the way do
// not leak to the caller.
void JXCorkboardView::drawRect(QPainter& painter, QRectF dirtyRect)
{
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    const QRectF dirty = dirtyRect.intersected(bounds);
    const qsizetype cardCount = qsizetype(m_cardRects.count);

    // Typing in the in-place editor repaints only the editor.
    if (m_editedCardIndex >= 0 && m_editedCardIndex < cardCount && m_cardRects.array[m_editedCardIndex].contains(dirty)
        && m_indexCardTextScrollView && m_indexCardTextScrollView->parentWidget() == this)
        return;

    painter.save();
    drawBackgroundColorInRect(painter, dirty);
    const bool pattern = backgroundIsPattern();
    const bool dark = backgroundIsDark();
    const QColor background = backgroundSolidColor();

    // The size checks matter: a step of zero would keep the loops below from ever ending. Lines
    // sit at multiples of the grid size from the board's origin, and the intersection with the
    // dirty area drops those to its left or above it.
    if (m_corkboardArrangement == Freeform && m_snapsToGrid && m_gridSize.width() > 0 && m_gridSize.height() > 0) {
        QColor gridColor = (dark && !pattern) ? deviceWhite(0.4) : QColor(128, 128, 128);
        gridColor.setAlphaF(float(m_gridOpacity));
        for (double x = 0; x < dirty.right(); x += m_gridSize.width()) {
            const QRectF line = QRectF(x, 0, 1, bounds.height()).intersected(dirty);
            if (!line.isEmpty())
                painter.fillRect(line, gridColor);
        }
        for (double y = 0; y < dirty.bottom(); y += m_gridSize.height()) {
            const QRectF line = QRectF(0, y, bounds.width(), 1).intersected(dirty);
            if (!line.isEmpty())
                painter.fillRect(line, gridColor);
        }
    }

    if (cardCount == 0 && m_delegate) {
        const QString message = m_delegate->emptyMessageForCorkboardView(*this).value_or(QString());
        if (!message.isEmpty()) {
            QSizeF visible = visibleRegion().boundingRect().size();
            // With no visible region to centre on, the message is laid out in the whole board
            // instead.
            if (visible.isEmpty())
                visible = bounds.size();
            // An invalid colour means no box. Only a pattern gets a translucent box behind the
            // text, which would be hard to read directly on a texture.
            const QColor box = pattern ? deviceWhite(0.9, 0.6) : QColor();
            const QColor base = pattern ? QColor(Qt::black) : dark ? deviceWhite(1.0, 0.4) : deviceWhite(0.0, 0.5);
            const QColor textColor
                = JXColorAdditions::blendedColor(base, 0.1, JXColorAdditions::contrastingLabelColor(base));
            platform::Attributes attributes;
            attributes.insert(platform::FontAttributeName, platform::FontManager::systemFont(11));
            attributes.insert(platform::ForegroundColorAttributeName, textColor);
            const JXCorkboardEmptyMessage layout = JXCorkboardEmptyMessage::layout(message, attributes, visible);
            const QRectF rect = layout.rect;
            if (box.isValid()) {
                painter.fillRect(rect.adjusted(-2, -2, 2, 2), box);
                QColor edge = JXColorAdditions::contrastingLabelColor(box);
                edge.setAlphaF(0.5f);
                painter.setPen(QPen(edge, 1.0));
                painter.setBrush(Qt::NoBrush);
                // The pen is one unit wide and centred 1.5 units outside the text, so it covers
                // the outermost unit of the box, which reaches 2 units out.
                painter.drawRect(rect.adjusted(-1.5, -1.5, 1.5, 1.5));
            }
            painter.setPen(textColor);
            // Measured in the font it is drawn in: never a line more than its box holds.
            painter.setFont(layout.font);
            painter.drawText(rect, JXCorkboardEmptyMessage::DrawingFlags | Qt::TextDontClip, message);
        }
    }

    // Label threads under the cards.
    bool threadColorsAvailable = false;
    // Asking for the first thread's colour shows whether the data source gives thread colours at
    // all. An answer that holds an invalid colour still counts; such a thread is drawn hollow
    // below.
    if (m_corkboardArrangement == LabelThreads && m_dataSource && m_dataSource->numberOfThreadsInCorkboardView(*this)
        && m_dataSource->corkboardView_colorForThreadAtIndex(*this, 0)) {
        threadColorsAvailable = true;
        // This looks at the window's palette, not at the board's background, so thread colours
        // follow the application's light or dark appearance.
        const bool darkAppearance = JXColorAdditions::contrastsWithWhite(palette().window().color());
        enumerateThreadLineRectsUsingBlock([&](qsizetype thread, QRectF line) {
            if (!line.intersects(dirty))
                return;
            QColor color = m_dataSource->corkboardView_colorForThreadAtIndex(*this, thread).value_or(QColor());
            if (!color.isValid()) {
                painter.fillRect(line.intersected(dirty), threadFallbackColor());
                const QRectF hollow
                    = m_threadedViewUsesColumns ? line.adjusted(1, 0, -1, 0) : line.adjusted(0, 1, 0, -1);
                drawBackgroundColorInRect(painter, hollow.intersected(dirty));
                return;
            }
            if (darkAppearance) {
                color = (JXColorAdditions::isWhiteOrNearlyWhite(color) && JXColorAdditions::isGray(color))
                    ? deviceWhite(0.5)
                    : JXColorAdditions::backgroundColorForTextColor(color, Qt::white);
            }
            painter.fillRect(line.intersected(dirty), color);
        });
    }
    // The colour of the lane a drag is over, shared by the ghost card and the drag bar. The flag
    // is set only after the data source was found to exist, so the call here needs no check of its
    // own.
    const auto dropThreadColor = [&]() {
        if (threadColorsAvailable && dropThreadIndex() >= 0) {
            const QColor color
                = m_dataSource->corkboardView_colorForThreadAtIndex(*this, dropThreadIndex()).value_or(QColor());
            if (color.isValid())
                return color;
        }
        return threadFallbackColor();
    };

    if (m_corkboardArrangement == LabelThreads && m_showsGhostCardDragIndicatorsInThreadedView && dropThreadIndex() >= 0
        && !m_ghostCardRect.isNull()) {
        const QColor ghost = dropThreadColor();
        // Filling the whole rectangle and then painting background 2 units further in leaves a
        // frame 2 units thick. This happens before the cards, so a card at the same place covers
        // the ghost.
        painter.fillRect(m_ghostCardRect, ghost);
        drawBackgroundColorInRect(painter, m_ghostCardRect.adjusted(2, 2, -2, -2));
        const QRectF nameRect = m_ghostCardRect.adjusted(8, 8, -8, -8);
        if (nameRect.width() > 0 && nameRect.height() > 0 && m_dataSource && nameRect.intersects(dirty)) {
            const QString name
                = m_dataSource->corkboardView_nameOfThreadAtIndex(*this, dropThreadIndex()).value_or(QString());
            if (!name.isEmpty()) {
                platform::Attributes attributes;
                attributes.insert(platform::FontAttributeName, platform::FontManager::systemFont(20));
                attributes.insert(platform::ForegroundColorAttributeName, ghost);
                JXStringHeightUtilities::drawToFitRect_withAttributes_maxFontSize_minFontSize(
                    painter, name, nameRect, attributes, 18, 12);
            }
        }
    }

    // Cards, back to front.
    const bool answersStacks = m_dataSource && m_dataSource->corkboardView_cardAtIndexIsStack(*this, 0).has_value();
    const double s = m_interCardSpacing;
    QWidget* focus = window() ? window()->focusWidget() : nullptr;
    // The in-place editor is a child of the board, so focus inside it counts as focus on the
    // board. An inactive window still shows the selection, in a quieter colour.
    const bool focused = focus && (focus == this || isAncestorOf(focus)) && isActiveWindow();
    QColor selection;
    if (focused)
        selection = platform::alternateSelectedControlColor();
    else if (pattern)
        selection = deviceWhite(0.5);
    else if (dark)
        selection = palette().color(QPalette::Inactive, QPalette::Highlight);
    else
        selection = JXColorAdditions::blendedColor(Qt::black, 0.65, background);
    const bool freeformResizing = m_corkboardArrangement == Freeform && m_allowsFreeformCardResizing;
    for (qsizetype n : cardIndexesInDrawingOrder()) {
        if (n < 0 || n >= cardCount)
            continue;
        const QRectF R = m_cardRects.array[n];
        // The test is widened by a full card spacing because shadow, selection ring and stack
        // edges are painted outside the card. Without it, a dirty area beside a card would lose
        // them.
        if (!R.adjusted(-s, -s, s, s).intersects(dirty))
            continue;
        const bool selected = m_selectedCardIndexes.contains(n);
        const bool dropOn = dropOperation() == 1 && dropTargetIndex() == n;
        if (selected) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            // Painted before the card, so only a ring 2 units wide shows around it. In the square
            // style one more unit is drawn inside the edge after the card, which makes the ring 3
            // units thick.
            painter.fillPath(roundedRect(R.adjusted(-2, -2, 2, 2), m_usesRoundedStyle ? 7 : 3), selection);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        if (m_shadowIntensity > 0 && m_hasDropShadows) {
            const bool image = isImageCardAtIndex(n);
            // Resizable freeform cards can each have their own height, so text cards there share
            // one image that is stretched to fit, if it exists. In fast drawing without resizing,
            // the ready images are used, and a missing one means no shadow for this pass.
            if (!m_useFastDrawing || freeformResizing) {
                const QImage shadow = freeformResizing && !image && !m_indexCardShadowImage.isNull()
                    ? m_indexCardShadowImage
                    : shadowImageForCardSize(R.size());
                drawShadowImage(painter, shadow, R);
            } else {
                const QImage& shadow = image ? m_photoShadowImage : m_indexCardShadowImage;
                if (!shadow.isNull())
                    drawShadowImage(painter, shadow, R);
            }
        }
        if (answersStacks && !selected && m_dataSource->corkboardView_cardAtIndexIsStack(*this, n).value_or(false)) {
            const QColor stackColor = colorForCardAtIndex(n);
            const QColor border = cardBorderColor();
            if (m_usesRoundedStyle) {
                painter.setRenderHint(QPainter::Antialiasing, true);
                for (double d : {6.0, 3.0}) {
                    // Each lower sheet is narrowed by d on both sides and shifted down by d, so
                    // only a strip at the bottom shows under the card. The one at 6 is drawn first
                    // because it lies further back than the one at 3.
                    const QRectF q = R.adjusted(d, d, -d, d);
                    painter.fillPath(roundedRect(q, 5), border);
                    painter.fillPath(roundedRect(q.adjusted(1, 1, -1, -1), 5), stackColor);
                }
                painter.setRenderHint(QPainter::Antialiasing, false);
            } else {
                const QRectF rear(R.left() + 6, R.bottom() + 3, R.width() - 12, 3);
                const QRectF front(R.left() + 3, R.bottom(), R.width() - 6, 3);
                for (const QRectF& strip : {rear, front}) {
                    painter.fillRect(strip, border);
                    QPainterPath inner;
                    // The border stays visible at the left, right and bottom only; the top is open
                    // because it touches the sheet or card above.
                    inner.addRect(strip.adjusted(1, 0, -1, -1));
                    JXBezierPathAdditions::linearGradientFillWithStartColor_endColor(platform::BezierPath(inner),
                        painter, JXColorAdditions::blendedColor(stackColor, 0.1, Qt::black), stackColor);
                }
            }
            drawCardAtIndex_inRect(painter, n, R);
            continue;
        }
        drawCardAtIndex_inRect(painter, n, R);
        if (selected && !dropOn && !m_usesRoundedStyle) {
            painter.fillRect(QRectF(R.left(), R.top(), R.width(), 1), selection);
            painter.fillRect(QRectF(R.left(), R.bottom() - 1, R.width(), 1), selection);
            painter.fillRect(QRectF(R.left(), R.top(), 1, R.height()), selection);
            painter.fillRect(QRectF(R.right() - 1, R.top(), 1, R.height()), selection);
        }
    }

    // Section separators.
    if (m_sectionRects.count > 0 && isDisplayingMultipleSections()) {
        const QColor color = pattern ? QColor(Qt::black) : [&] {
            QColor c = JXColorAdditions::contrastingLabelColor(background);
            c.setAlphaF(0.2f);
            return c;
        }();
        const bool vertical = m_multipleSectionsMode == SectionColumns
            || (m_corkboardArrangement == LabelThreads && !m_threadedViewUsesColumns);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(color, 1.0));
        // The last section has no separator after it. Adding to i rather than subtracting from the
        // unsigned count keeps the condition right for small counts.
        for (quint64 i = 0; i + 1 < m_sectionRects.count; ++i) {
            const QRectF section = m_sectionRects.array[i];
            if (!section.adjusted(-1, -1, 1, 1).intersects(dirty))
                continue;
            if (vertical) {
                // The half unit centres the one-unit pen on a whole pixel: an edge at 300.2 gives
                // x = 300.5, which covers 300 to 301. Right to left the next section lies to the
                // left, so the line goes to the other edge.
                const double x = std::round(m_cardsUseRightToLeftDirection ? section.left() : section.right()) + 0.5;
                painter.drawLine(QPointF(x, 0), QPointF(x, height()));
            } else {
                const double y = std::round(section.bottom()) + 0.5;
                painter.drawLine(QPointF(0, y), QPointF(width(), y));
            }
        }
    }

    if (m_corkboardArrangement == Freeform && !m_marqueeSelectionBounds.isNull()) {
        const QRectF marquee = m_marqueeSelectionBounds;
        const auto frame = [&](QRectF r, const QColor& c) {
            painter.fillRect(QRectF(r.left(), r.top(), r.width(), 1), c);
            painter.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), c);
            painter.fillRect(QRectF(r.left(), r.top(), 1, r.height()), c);
            painter.fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), c);
        };
        // A dark frame with a light one just inside it, so the marquee stands out on light and
        // dark backgrounds alike.
        frame(marquee, deviceWhite(0.35));
        frame(marquee.adjusted(1, 1, -1, -1), deviceWhite(0.85));
    }

    if (!m_dragBarRect.isNull()) {
        if (m_corkboardArrangement == LabelThreads) {
            painter.fillRect(m_dragBarRect.adjusted(1, 1, -1, -1), dropThreadColor());
        } else {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.fillPath(roundedRect(m_dragBarRect, 2), Qt::white);
            painter.fillPath(roundedRect(m_dragBarRect.adjusted(1, 1, -1, -1), 2), platform::controlAccentColor());
        }
    }
    painter.restore();
    // Fast drawing lasts until a full pass has been painted; it has to be switched on again for a
    // later one.
    setUseFastDrawing(false);
}
