/*
 * Paints a single card, from its fill to the drop highlight, in the plain or the rounded style.
 * The drawing entry points choose the style and pass on to drawCardFace, which asks the data
 * source and the delegate for the card's contents on each pass and paints in layers, so that later
 * steps cover earlier ones. Texts go through drawCardText, which paints them directly or, during
 * fast drawing, from images held in m_fastTextImages. Pictures are fitted by
 * JXCorkboardViewImagePlacement, which only computes rectangles. The painter's state is saved and
 * restored around the whole card, so one card's hints and pens do not reach the next.
 */
#include "framework/corkboard/JXCorkboardView.h"

#include "framework/corkboard/JXCorkboardViewMetrics.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/drawing/JXBezierPathAdditions.h"
#include "framework/foundation/drawing/JXStringMetrics.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/text/AttributeNames.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace JXCorkboardViewMetrics;

namespace {

QColor grey(double white, double alpha)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

// Rounded at all four corners, or (on a card no taller than its title band) only at the two top ones.
QPainterPath cardShape(QRectF rect, double radius, bool allCorners)
{
    using namespace JXBezierPathAdditions;
    const unsigned corners = allCorners ? unsigned(JXAllCorners) : unsigned(JXTopLeftCorner | JXTopRightCorner);
    return bezierPathWithRoundedRect_inCorners_cornerRadius_flipped(rect, corners, radius, true).path;
}

QPainterPath leftRoundedShape(QRectF rect, double radius)
{
    using namespace JXBezierPathAdditions;
    return bezierPathWithRoundedRect_inCorners_cornerRadius_flipped(
        rect, JXTopLeftCorner | JXBottomLeftCorner, radius, true)
        .path;
}

// A frame one point wide along the inside of the rectangle, edge pixels only.
void frameRect(QPainter& painter, QRectF rect, const QColor& color)
{
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), color);
    // The side strips start one point down and are two points shorter, so no corner pixel is
    // painted twice; a translucent colour would show darker corners otherwise.
    painter.fillRect(QRectF(rect.left(), rect.top() + 1, 1, rect.height() - 2), color);
    painter.fillRect(QRectF(rect.right() - 1, rect.top() + 1, 1, rect.height() - 2), color);
}

void strokeLine(QPainter& painter, QPointF from, QPointF to, const QColor& color)
{
    // Antialiasing is turned off for this line only; the rounded style has it on for the rest of
    // the card and gets it back from restore().
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1.0));
    painter.drawLine(from, to);
    painter.restore();
}

} // namespace

// Where an image of size w x h goes in a frame, by scaling and alignment code: the destination in view
// coordinates and the part of the image shown (top-left origin; empty: all of it).
void JXCorkboardViewImagePlacement(
    QRectF frame, QSizeF image, int scaling, int alignment, QRectF* target, QRectF* source)
{
    const double W = frame.width();
    const double H = frame.height();
    const double w = image.width();
    const double h = image.height();
    *target = frame;
    *source = QRectF();
    // The scales below divide by these sizes. With an empty image or frame the results stay as
    // just set: the whole frame and an empty source.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return;
    // Codes other than 0, 2, 4 and 5 leave the target as the full frame, so the image is stretched
    // to it. Codes 0 and 2 show the whole image centred: 400 x 100 in a frame of 200 x 100 has the
    // scale min(0.5, 1) = 0.5 and lands as 200 x 50, 25 points down.
    if (scaling == 0 || scaling == 2) {
        const double scale = std::min(W / w, H / h);
        const double width = std::round(scale * w);
        const double height = std::round(scale * h);
        *target = QRectF(frame.x() + (W - width) / 2.0, frame.y() + (H - height) / 2.0, width, height);
    } else if (scaling == 5) {
        // Code 5 fills the height. sourceWidth is how much of the image's width has the frame's
        // proportions: for a 200 x 100 frame and a 400 x 100 image it is 200, so the image is
        // cropped, from x = 100 when centred. An image of 100 x 100 is narrower than that and is
        // centred whole, 50 points in.
        const double sourceWidth = std::round(W / H * h);
        if (w <= sourceWidth) {
            const double width = std::round(w / h * H);
            *target = QRectF(frame.x() + (W - width) / 2.0, frame.y(), width, H);
        } else {
            const double left = alignment == 1 ? 0.0 : alignment == 2 ? w - sourceWidth : (w - sourceWidth) / 2.0;
            *source = QRectF(left, 0, sourceWidth, h);
        }
    } else if (scaling == 4) {
        // Code 4 fills the width, the same reckoning turned on its side: a 100 x 100 image in a
        // 200 x 100 frame shows a part 50 high, starting at y = 25 when centred. A flatter image
        // is shown whole with space above and below.
        const double sourceHeight = std::round(H / W * w);
        if (h <= sourceHeight) {
            const double height = std::round(h / w * W);
            *target = QRectF(frame.x(), frame.y() + (H - height) / 2.0, W, height);
        } else {
            // Alignment 1 shows the image's top, 2 its bottom.
            const double top = alignment == 1 ? 0.0 : alignment == 2 ? h - sourceHeight : (h - sourceHeight) / 2.0;
            *source = QRectF(0, top, w, sourceHeight);
        }
    }
}

void JXCorkboardView::drawCardAtIndex_inRect(QPainter& painter, qsizetype index, QRectF card)
{
    drawCardAtIndex_inRect_allowsGhosts(painter, index, card, true);
}

void JXCorkboardView::drawCardAtIndex_inRect_allowsGhosts(
    QPainter& painter, qsizetype index, QRectF card, bool allowsGhosts)
{
    // The style flag is looked at only here; a direct call of the rounded variant draws a rounded
    // card whatever the flag says.
    if (m_usesRoundedStyle) {
        drawRoundedCardAtIndex_inRect_allowsGhosts(painter, index, card, allowsGhosts);
        return;
    }
    drawCardFace(painter, index, card, allowsGhosts, false);
}

void JXCorkboardView::drawRoundedCardAtIndex_inRect_allowsGhosts(
    QPainter& painter, qsizetype index, QRectF card, bool allowsGhosts)
{
    drawCardFace(painter, index, card, allowsGhosts, true);
}

namespace {

// Draws a card's text in its box: the synopsis wrapped and truncated, a title on one line (cut at its end) or
// on two.
void drawTextInBox(QPainter& painter, const QString& text, const platform::Attributes& attributes, QRectF box,
    JXCorkboardView::CardText kind)
{
    if (kind == JXCorkboardView::CardText::SingleLineTitle) {
        const QFont font = JXStringMetrics::fontAttribute(attributes);
        // The width is clamped because a very narrow card can leave the title box with a negative
        // one.
        const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0.0, box.width()));
        painter.save();
        // Intersecting keeps any clip the caller has set. The extra point above and below spares
        // glyphs that reach slightly beyond the box.
        painter.setClipRect(box.adjusted(0, -1, 0, 1), Qt::IntersectClip);
        JXStringMetrics::drawSingleLine(
            painter, shown, font, JXStringMetrics::colorAttribute(attributes), box.topLeft());
        painter.restore();
        return;
    }
    const unsigned options = kind == JXCorkboardView::CardText::TwoLineTitle
        ? JXCorkboardView::textDrawingOptionsForDrawing(true)
        : unsigned(
            JXAttributedStringDrawing::UsesLineFragmentOrigin | JXAttributedStringDrawing::TruncatesLastVisibleLine);
    JXAttributedStringDrawing::drawWithLayoutManagerInRect_options_attributes(text, painter, box, options, attributes);
}

} // namespace

void JXCorkboardView::drawCardText(
    QPainter& painter, const QString& text, const platform::Attributes& attributes, QRectF box, CardText kind)
{
    if (!m_useFastDrawing) {
        drawTextInBox(painter, text, attributes, box, kind);
        return;
    }
    // While the board scrolls, a card's laid-out text is drawn from an image made once (a point taller at
    // both ends, as a title may reach beyond its box).
    const QRectF area = box.adjusted(0, -1, 0, 1);
    // The image is made at the device's resolution so that it stays sharp: a box of 100 x 15
    // points grows to 100 x 17 and at scale 2 takes 200 x 34 pixels. Without a device the scale is
    // 1.
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)));
    if (pixels.isEmpty())
        return;
    const QString key = QStringLiteral("%1\x1f%2\x1f%3\x1f%4x%5")
                            .arg(text)
                            .arg(qHash(attributes))
                            .arg(int(kind))
                            .arg(pixels.width())
                            .arg(pixels.height());
    if (const QImage* cached = m_fastTextImages.object(key)) {
        painter.drawImage(area.topLeft(), *cached);
        return;
    }
    auto image = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(scale);
    image->fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn. The box starts at y = 1
        // because the image begins one point above it, and the render hints are copied so that the
        // text looks as it would when painted directly.
        QPainter imagePainter(image.get());
        imagePainter.setRenderHints(painter.renderHints());
        drawTextInBox(imagePainter, text, attributes, QRectF(QPointF(0, 1), box.size()), kind);
    }
    painter.drawImage(area.topLeft(), *image);
    // The cost is in kilobytes and at least 1: 400 x 100 pixels of 4 bytes count as 156. The image
    // is drawn before the insert because the cache then owns it and may delete it at once if its
    // cost is over the limit.
    const qsizetype kilobytes = std::max<qsizetype>(1, image->sizeInBytes() / 1024);
    m_fastTextImages.insert(key, image.release(), kilobytes);
}

QColor JXCorkboardView::cardBorderColor() const
{
    if (backgroundIsPattern())
        return patternImageCardBorderColor();
    // The share of black follows the shadow but has a floor: an intensity of 0.3 gives 0.35, and
    // an intensity of 0 still gives 0.15, so the border does not vanish with the shadow.
    return JXColorAdditions::blendedColor(backgroundSolidColor(), std::max(m_shadowIntensity + 0.05, 0.15), Qt::black);
}

void JXCorkboardView::drawCardFace(QPainter& painter, qsizetype index, QRectF card, bool allowsGhosts, bool rounded)
{
    painter.save();
    const QColor cardColor = colorForCardAtIndex(index);
    const QColor textColor = JXColorAdditions::contrastingLabelColor(cardColor);
    const bool lightCard = !JXColorAdditions::contrastsWithWhite(cardColor);
    const QRectF inner = card.adjusted(1, 1, -1, -1);
    double iconOffset = 0;
    const QRectF titleRect = titleRectForCardAtIndex_inRect_iconOffset(index, card, &iconOffset);
    const double T = titleRect.height();
    // The bottom corners are rounded only when more than 8 points remain below the title band:
    // with a band of 20, a card 28 high keeps square bottom corners and one 29 high is rounded all
    // round.
    const bool allCorners = card.height() > T + 8;
    const QPainterPath outline = rounded ? cardShape(card, 5.5, allCorners) : QPainterPath();
    // For the rounded style the whole outline is first filled with the border colour; the card
    // colour laid over the inner shape later leaves a rim one point wide as the border. The plain
    // style fills now and gets its frame further down.
    painter.setRenderHint(QPainter::Antialiasing, rounded);

    if (rounded)
        painter.fillPath(outline, cardBorderColor());
    else
        painter.fillRect(card, cardColor);

    const bool image = isImageCardAtIndex(index);
    std::optional<QString> title;
    std::optional<QString> text;
    if (m_dataSource) {
        // The outer optional and the inner one are flattened together, so a data source that gives
        // no answer and one that answers with no title look the same from here on.
        title = m_dataSource->corkboardView_titleForCardAtIndex(*this, index).value_or(std::nullopt);
        text = m_dataSource->corkboardView_textForCardAtIndex(*this, index).value_or(std::nullopt);
    }
    // Numbering comes before the blank test, so a title that is present but empty turns into "3. "
    // and the card is not drawn as a ghost; a card with no title at all gets no number.
    if (title && m_showsCardNumbers) {
        qsizetype first = 0;
        if (m_cardNumbersRestartAtSections && sectionIndexForCardIndex_cardOffset(index, &first) == NotFound)
            first = 0;
        // first is the index of the section's first card: with first = 5, the card at index 7 gets
        // 7 + 1 - 5 = 3. Outside any section, or without restarts, the count runs from the start
        // of the board.
        const qsizetype number = index + 1 - (m_cardNumbersRestartAtSections ? first : 0);
        title = QStringLiteral("%1. %2").arg(number).arg(*title);
    }

    // A blank card is a faint outline on the board.
    if (allowsGhosts && m_drawsBlankCardsAsGhosts && (!title || title->isEmpty()) && (!text || text->isEmpty())
        && !image && index != m_editedCardIndex) {
        // This stays invalid on a board that is neither patterned nor dark, and the isValid()
        // tests then skip the stroke.
        QColor outlineColor;
        if (backgroundIsPattern())
            outlineColor = grey(0.2, 1.0);
        else if (backgroundIsDark())
            outlineColor = grey(1.0, 0.1);
        if (rounded) {
            // The card's area was already filled above, so the board's background has to be laid
            // over it before the outline is stroked.
            drawBackgroundColorInPath(painter, outline);
            if (outlineColor.isValid()) {
                painter.setPen(QPen(outlineColor, 1.0));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(outline);
            }
        } else {
            drawBackgroundColorInRect(painter, card);
            if (outlineColor.isValid()) {
                painter.setPen(QPen(outlineColor, 1.0));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(card.adjusted(0.5, 0.5, -0.5, -0.5));
            }
        }
        // This early exit needs its own restore() to match the save() at the top. The chip array
        // is not yet set up, so there is nothing to free.
        painter.restore();
        return;
    }

    // A placeholder is fetched only after the blank test and so never keeps a card from being a
    // ghost. It stays empty whenever the card has text.
    QString placeholder;
    if ((!text || text->isEmpty()) && m_showsPlaceholderText && m_dataSource)
        placeholder = m_dataSource->corkboardView_placeholderTextForCardAtIndex(*this, index).value_or(QString());
    std::optional<platform::Image> icon;
    if (m_dataSource)
        icon = m_dataSource->corkboardView_iconForCardAtIndex(*this, index);
    // Null images are turned into no image, here and for the picture below, so later tests of the
    // optional alone mean that there is something to draw.
    if (icon && icon->isNull())
        icon.reset();
    std::optional<platform::Image> picture;
    int scaling = 0;
    int alignment = 0;
    if (image && m_dataSource) {
        picture = m_dataSource->corkboardView_imageForCardAtIndex_forFastDrawing(*this, index, m_useFastDrawing);
        if (picture && picture->isNull())
            picture.reset();
        scaling = m_dataSource->corkboardView_imageScalingForCardAtIndex(*this, index).value_or(0);
        alignment = m_dataSource->corkboardView_imageAlignmentForCardAtIndex(*this, index).value_or(0);
    }

    if (rounded) {
        painter.fillPath(cardShape(inner, 5.0, allCorners), cardColor);
        painter.fillPath(cardShape(titleRect, 5.0, false), cardColor);
    }

    // Title.
    bool twoLineTitle = false;
    if (title) {
        // An image card whose picture could not be had takes the text title's attributes. A colour
        // set in the attributes wins over the one chosen to contrast with the card.
        platform::Attributes attributes = picture ? m_imageTitleAttributes : m_textTitleAttributes;
        if (!attributes.contains(platform::ForegroundColorAttributeName))
            attributes.insert(platform::ForegroundColorAttributeName, textColor);
        // With no icon and a band 200 wide, the rounded style starts the title 6 points in and
        // gives it 188, the plain style 4 points in with 192; an icon moves the left edge further
        // in.
        QRectF box = rounded ? QRectF(titleRect.left() + 2 + std::max(iconOffset, 4.0), titleRect.top(),
                         titleRect.width() - 2 - std::max(iconOffset, 4.0) - 6, titleRect.height())
                             : titleRect.adjusted(4 + iconOffset, 0, -4, 0);
        const double line = JXDefaultLineHeightForFont(fontOf(attributes), true);
        // The second line is used only when the title does not fit on one. The box is then centred
        // in the band: with a band of 40 and lines of 16, it starts 4 points down for two lines
        // and 12 for one.
        twoLineTitle = m_usesTwoLineTitles && singleLineWidth(*title, attributes) > box.width();
        box.setHeight(twoLineTitle ? 2 * line : line);
        box.moveTop(std::round(titleRect.top() + (T - box.height()) / 2.0));
        box = adjustedTitleRectAndAttributes_forTitle_withOriginalRect(attributes, *title, box);
        drawCardText(
            painter, *title, attributes, box, twoLineTitle ? CardText::TwoLineTitle : CardText::SingleLineTitle);
    }

    // Icon: a tall icon is scaled to the band's height (never cropped).
    if (icon) {
        const QSizeF size = icon->size();
        QSizeF drawn = size;
        if (size.height() > T)
            drawn = QSizeF(size.width() * T / size.height(), T);
        double x = std::round(titleRect.left() + (rounded ? 12 : 10));
        double y = std::round(titleRect.top() + (T - drawn.height()) / 2.0);
        // Beside a two-line title the icon moves up from the middle towards the first line: 16
        // points high in a band of 40, it goes from 12 to 12 + 2 - 10 = 4 points down.
        if (twoLineTitle)
            y = std::round(y + 2 - T / 4.0);
        icon->draw(painter, QRectF(QPointF(x, y), drawn));
    }

    // Divider; the content lies below the title.
    if (!image && m_drawsTitleDivider) {
        // The set divider colour is meant for white cards and those in the board's own card
        // colour; on another colour a translucent black darkens whatever lies beneath.
        const QColor dividerColor
            = (JXColorAdditions::isWhite(cardColor) || cardColor == m_cardColor) ? m_dividerColor : grey(0.0, 0.2);
        double left = titleRect.left();
        double right = titleRect.right();
        if (rounded && !m_drawsLines) {
            left += 12;
            right -= 12;
        }
        const double y = titleRect.top() + T + 0.5;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(left, y - 0.5, right - left, 1), dividerColor);
        painter.restore();
    }
    QRectF content = rounded ? inner.adjusted(4, 0, -4, 0) : inner;
    // The extra point keeps the divider's row out of the content, and it is left free even when no
    // divider is drawn.
    content.setTop(content.top() + T + 1);

    // The frame has to follow the card's fill, which covers the same edge pixels. Label and chips
    // come later and may lie over it.
    if (!rounded)
        frameRect(painter, card, cardBorderColor());

    // The array is initialised before the call that fills it and emptied after the chip loop. A
    // return added in between would have to empty it too.
    JXRectArray chips {};
    JXInitRectArray(&chips);
    const QRectF strip = colorChipRectForCardAtIndex_inRect_chipRects(index, card, &chips);
    // Only pictures make room for the chip strip here: on a plain card a strip 20 wide takes 16
    // points off the content, on a rounded card just 1.
    if (image && !strip.isNull())
        content.setWidth(content.width() - (rounded ? 1.0 : strip.width() - 4));

    if (image) {
        QRectF frame = content.adjusted(5, 0, -5, rounded ? -9 : -5).adjusted(1, 1, -1, -1);
        if (picture) {
            QRectF target;
            QRectF source;
            JXCorkboardViewImagePlacement(frame, picture->size(), scaling, alignment, &target, &source);
            painter.save();
            // Smooth scaling is given up during fast drawing to keep it quick.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, !m_useFastDrawing);
            picture->draw(painter, target, source);
            painter.restore();
        }
        // The stamp goes on top of a picture, but on a text card it is drawn before the text and
        // lies beneath it. The card being edited shows none.
        if (index != m_editedCardIndex)
            drawStampStringForCardAtIndex_inRect(painter, index, rounded ? inner : card);
    } else if (text || !placeholder.isEmpty()) {
        // A text that is present but empty still comes here and gets its ruled lines and stamp; a
        // card with neither text nor placeholder skips both.
        platform::Attributes attributes = m_textAttributes;
        if (!attributes.contains(platform::ForegroundColorAttributeName))
            attributes.insert(platform::ForegroundColorAttributeName, textColor);
        QString shown = text.value_or(QString());
        if (shown.isEmpty() && !placeholder.isEmpty()) {
            QColor faded = JXStringMetrics::colorAttribute(attributes);
            faded.setAlphaF(0.6f);
            attributes.insert(platform::ForegroundColorAttributeName, faded);
            shown = placeholder;
        }
        if (m_drawsTextOnLine)
            content.setTop(content.top() + m_baselineOffset);
        const double L = lineHeight();
        const double reserve
            = (rounded || (m_corkboardArrangement == Freeform && m_allowsFreeformCardResizing)) ? 4 : 0;
        // For a content height of 100, L = 16, a baseline offset of 3 and no reserve, this is
        // ceil(87 / 16) = 6 lines. When the content is too low the result is 0 or less and the
        // loop does not run.
        const int lines = int(std::ceil((content.height() - L + m_baselineOffset - reserve) / L));
        if (m_drawsLines) {
            const double inset = (!rounded && m_insetsLines) ? 4.0 : 0.0;
            for (int i = 0; i < lines; ++i) {
                const double y = std::round(content.top() + 5 + L + i * L) + 0.5 - m_baselineOffset;
                strokeLine(
                    painter, QPointF(content.left() + inset, y), QPointF(content.right() - inset, y), m_lineColor);
            }
        }
        if (index != m_editedCardIndex)
            drawStampStringForCardAtIndex_inRect(painter, index, rounded ? inner : card);
        const QRectF textBox
            = textRectForCardAtIndex_inRect(index, card).adjusted(rounded ? 2 : 6, 0, rounded ? -2 : -6, 0);
        // A box lower than one line gets no text at all, rather than a cut-off row.
        if (textBox.height() >= L && !shown.isEmpty())
            drawCardText(painter, shown, attributes, textBox, CardText::Synopsis);
    }

    // Label.
    if (m_showsLabels && m_dataSource) {
        const std::optional<QColor> label = m_dataSource->corkboardView_labelColorForCardAtIndex(*this, index);
        if (label && label->isValid()) {
            const QRectF labelRect = labelRectForCardAtIndex_inRect(index, card);
            if (!rounded) {
                painter.fillRect(labelRect, *label);
                // On a light card a pale label could melt into the card, so its right edge is
                // darkened by a thin strip.
                if (lightCard)
                    painter.fillRect(
                        QRectF(labelRect.right() - 1, labelRect.top(), 1, labelRect.height()), grey(0, 0.1));
            } else if (!lightCard) {
                painter.fillRect(labelRect, *label);
            } else {
                // The darker label is painted first and the true colour over it, one point smaller
                // at the top, right and bottom, which leaves a thin edge on those three sides and
                // none at the left.
                painter.fillRect(labelRect, JXColorAdditions::blendedColor(*label, 0.1, Qt::black));
                painter.fillRect(labelRect.adjusted(0, 1, -1, -1), *label);
            }
        }
    }

    // Keyword chips.
    for (quint64 i = 0; i < chips.count && m_delegate; ++i) {
        const std::optional<QColor> chip
            = m_delegate->corkboardView_colorForColorChipAtIndex_forCardAtIndex(*this, qsizetype(i), index);
        // A chip without a valid colour leaves its place empty; the others keep their rectangles.
        if (!chip || !chip->isValid())
            continue;
        QRectF r = chips.array[i].adjusted(0, 1, 0, -1);
        // The plain style has had antialiasing off until now, and the chips' round corners need
        // it.
        painter.setRenderHint(QPainter::Antialiasing, true);
        // On a light card each chip gets a darker edge at the left, top and bottom: a rectangle 10
        // high shrinks to 8 for the dark shape and to 6 for the colour. The right side stays
        // flush.
        if (lightCard) {
            painter.fillPath(leftRoundedShape(r, 2), JXColorAdditions::blendedColor(*chip, 0.1, Qt::black));
            r.adjust(1, 1, 0, -1);
        }
        painter.fillPath(leftRoundedShape(r, 2), *chip);
    }
    JXEmptyRectArray(&chips);

    // A drop onto this card.
    if (dropTargetIndex() == index && dropOperation() == 1) {
        // The highlight is painted last and is translucent, so it tints everything on the card:
        // dark cards become lighter and light ones darker.
        const QColor highlight = JXColorAdditions::contrastsWithWhite(cardColor) ? grey(1, 0.1) : grey(0, 0.1);
        if (rounded)
            painter.fillPath(cardShape(inner, 5.0, allCorners), highlight);
        else
            painter.fillRect(card, highlight);
    }
    painter.restore();
}
