/*
 * Works out and draws what is added to a card: its colour, the strip of colour chips, the diagonal
 * stamp, the shadow and the shrunken title. Colour, chips and stamp ask the data source or
 * delegate afresh on each call, and an unanswered question ends in a fallback or in nothing drawn.
 * Shadows are rendered into m_shadowCache instead, and the two images kept for fast drawing are
 * filled from it. Title fitting hands its result back through the caller's attributes and the
 * returned rect, and the editor's title font comes from the same fitting.
 */
#include "framework/corkboard/JXCorkboardView.h"

#include "framework/corkboard/JXCorkboardViewMetrics.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/drawing/JXStringMetrics.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace JXCorkboardViewMetrics;

QColor JXCorkboardView::colorForCardAtIndex(qsizetype index) const
{
    if (m_dataSource) {
        const std::optional<QColor> color
            = m_dataSource->corkboardView_backgroundColorForCardAtIndex(*const_cast<JXCorkboardView*>(this), index);
        // An answered nil arrives as an invalid colour and, like no answer at all, falls through
        // to the view's own card colour.
        if (color && color->isValid())
            return *color;
    }
    return m_cardColor;
}

// Returns the strip along the card's right edge, or an empty rect when there are no chips to show.
// The single chips are worked out only if chipRects is given; they are stacked from top to bottom
// in index order.
QRectF JXCorkboardView::colorChipRectForCardAtIndex_inRect_chipRects(
    qsizetype index, QRectF card, JXRectArray* chipRects) const
{
    if (!m_delegate)
        return {};
    auto* self = const_cast<JXCorkboardView*>(this);
    const std::optional<qsizetype> count = m_delegate->corkboardView_numberOfColorChipsForCardAtIndex(*self, index);
    // The colour of chip 0 is asked for only to learn whether the method is answered. An invalid
    // colour still counts as an answer here, so the strip keeps its place.
    if (!count || *count == 0 || !m_delegate->corkboardView_colorForColorChipAtIndex_forCardAtIndex(*self, 0, index))
        return {};
    const QRectF inner = card.adjusted(1, 1, -1, -1);
    const double vertical = m_usesRoundedStyle ? 6.0 : 2.0;
    const QRectF strip(inner.right() - 6.0, inner.top() + vertical, 6.0, inner.height() - 2.0 * vertical);
    if (chipRects && *count > 0) {
        // Whole steps keep the chips equally high, and the last one takes up the remainder: a
        // strip 50 high with 3 chips gives 16, 16 and 18.
        const double step = std::floor(strip.height() / double(*count));
        for (qsizetype i = 0; i < *count; ++i) {
            const double top = strip.top() + double(i) * step;
            const double chipHeight = i < *count - 1 ? step : strip.bottom() - top;
            JXAddRectToArray(chipRects, QRectF(strip.x(), top, 6.0, chipHeight));
        }
    }
    return strip;
}

void JXCorkboardView::drawStampStringForCardAtIndex_inRect(QPainter& painter, qsizetype index, QRectF rect)
{
    if (!m_dataSource)
        return;
    const std::optional<QString> stamp = m_dataSource->corkboardView_stampStringForCardAtIndex(*this, index);
    if (!stamp || stamp->isEmpty())
        return;
    // The shorter side counts for only 0.8 of its length, which flattens the diagonal of a wide
    // card. A 300 by 200 rect gives a = 300, b = 160, a diagonal of 340 and a slope of about 0.53,
    // so the stamp is tilted by about 28 degrees.
    double a = rect.width();
    double b = rect.height();
    if (rect.width() > rect.height())
        b = 0.8 * rect.height();
    else if (rect.height() > rect.width())
        a = 0.8 * rect.width();
    const double diagonal = std::sqrt(a * a + b * b);
    const double slope = b / a;
    const double angle = 2.0 * M_PI - std::atan(slope);

    // The largest size (between 10 and 256 points) at which the stamp fits along the diagonal.
    double low = 10;
    double high = 256;
    // No midpoint can be negative, so the first round never ends the search. Later a repeated
    // midpoint means that low and high can come no closer.
    double previous = -1;
    QFont font = m_stampFont;
    double width = 0;
    double height = 0;
    for (int guard = 0; guard < 64; ++guard) {
        const double middle = (low + high) / 2.0;
        if (middle == previous)
            break;
        previous = middle;
        font.setPointSizeF(middle);
        platform::Attributes measured;
        measured.insert(platform::FontAttributeName, font);
        width = singleLineWidth(*stamp, measured);
        height = singleLineHeight(*stamp, measured);
        // The longer the text, the less height is left beside it towards the corners. With a
        // diagonal of 340 and a slope of 0.53, a stamp 240 wide may be about 53 high.
        if (width > diagonal || height > slope * (diagonal - width)) {
            high = middle;
            continue;
        }
        if (width > diagonal - 0.05)
            break;
        low = middle;
        if (height > slope * (diagonal - width) - 0.05)
            break;
    }
    // After the search, width and height belong to the last size tried. A stamp that is too long
    // even near 10 points ends up wider than the diagonal, so it is cut back by twice its height:
    // 340 less 2 * 12 leaves 316.
    const double drawnWidth = diagonal - width < 10 ? diagonal - 2.0 * height : width;
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    attributes.insert(platform::ForegroundColorAttributeName, m_stampColor);

    painter.save();
    // The clip is set before the rotation, so it follows the upright card rect and not the tilted
    // text.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.translate(rect.center());
    // Flipped, the stamp rises from the lower left to the upper right.
    painter.rotate(angle * 180.0 / M_PI);
    const QRectF box(-drawnWidth / 2.0, -height / 2.0, drawnWidth, height);
    // Only a stamp shortened to leave room at the card's corners is truncated.
    const QString shown
        = drawnWidth < width - 0.5 ? QFontMetricsF(font).elidedText(*stamp, Qt::ElideRight, drawnWidth) : *stamp;
    JXStringMetrics::drawSingleLine(painter, shown, font, m_stampColor, box.topLeft());
    painter.restore();
}

namespace {

// Three box blurs of the alpha channel come close to the platform's Gaussian shadow of that radius.
void blurAlpha(QImage& image, int radius)
{
    // Colours are not kept: the image comes back black with only the blurred alpha. Pixels are
    // read and written as QRgb, so the image must have a 32-bit format.
    if (radius < 1)
        return;
    const int width = image.width();
    const int height = image.height();
    std::vector<int> alpha(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[size_t(y) * width + x] = qAlpha(line[x]);
    }
    std::vector<int> buffer(alpha.size());
    // One pass averages each pixel with its neighbours along one axis, using a running sum, so the
    // cost does not grow with the radius. Pixels outside the image count as 0. With radius 2 a
    // lone 255 becomes five pixels of 51. The swap leaves the newest result in alpha for the next
    // pass.
    const auto pass = [&](bool horizontal) {
        const int outer = horizontal ? height : width;
        const int inner = horizontal ? width : height;
        for (int o = 0; o < outer; ++o) {
            int sum = 0;
            const auto at = [&](int i) -> int {
                if (i < 0 || i >= inner)
                    return 0;
                return horizontal ? alpha[size_t(o) * width + i] : alpha[size_t(i) * width + o];
            };
            for (int i = -radius; i <= radius; ++i)
                sum += at(i);
            for (int i = 0; i < inner; ++i) {
                const int value = sum / (2 * radius + 1);
                (horizontal ? buffer[size_t(o) * width + i] : buffer[size_t(i) * width + o]) = value;
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
        alpha.swap(buffer);
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = alpha[size_t(y) * width + x];
            line[x] = qPremultiply(qRgba(0, 0, 0, a));
        }
    }
}

} // namespace

// The image holds the shadow and the card's blank face on top. It is larger than the card by the
// card spacing, half of it on each side: a 200 by 120 card with a spacing of 20 gives 220 by 140,
// with the card at (10, 10).
QImage JXCorkboardView::shadowImageForCardSize(QSizeF size) const
{
    if (size.isEmpty())
        return {};
    // The lowest bit is the style, then come the rounded height and width. Colour, intensity and
    // spacing are not part of the key, so a cached image keeps the values it was made with until
    // the cache is emptied.
    const quint64 key = (quint64(std::llround(size.width())) << 33) ^ (quint64(std::llround(size.height())) << 1)
        ^ quint64(m_usesRoundedStyle);
    const auto cached = m_shadowCache.constFind(key);
    if (cached != m_shadowCache.constEnd())
        return *cached;
    const double s = m_interCardSpacing;
    const QSize pixels(int(std::ceil(size.width() + s)), int(std::ceil(size.height() + s)));
    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    const QRectF card(QPointF(s / 2.0, s / 2.0), size);
    const auto shape = [this](QRectF rect) {
        QPainterPath path;
        if (m_usesRoundedStyle)
            path.addRoundedRect(rect.adjusted(1, 1, -1, -1), 5, 5);
        else
            path.addRect(rect);
        return path;
    };
    {
        // The braces end this painter before blurAlpha works on the pixels directly.
        QPainter painter(&shadow);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The shadow falls one point down, black at the shadow's intensity.
        painter.fillPath(shape(card.translated(0, 1)), QColor(0, 0, 0, 255));
    }
    blurAlpha(shadow, 2);
    {
        QPainter painter(&shadow);
        // DestinationIn scales the alpha already there: at an intensity of 0.4 the fill has alpha
        // 102, and a full 255 drops to 102. The face is painted afterwards so that it is not
        // dimmed too.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(shadow.rect(), QColor(0, 0, 0, std::clamp(int(std::round(m_shadowIntensity * 255)), 0, 255)));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(shape(card), m_cardColor);
    }
    if (m_shadowCache.size() > 64)
        m_shadowCache.clear();
    m_shadowCache.insert(key, shadow);
    return shadow;
}

void JXCorkboardView::recreateCardShadowImagesForFastDraw()
{
    // Both images are dropped first, so without shadows, or for an empty card size, they stay null
    // instead of showing an old size.
    m_indexCardShadowImage = QImage();
    m_photoShadowImage = QImage();
    if (!m_hasDropShadows || m_shadowIntensity == 0)
        return;
    if (!m_currentIndexCardSize.isEmpty())
        m_indexCardShadowImage = shadowImageForCardSize(m_currentIndexCardSize);
    if (!m_currentPhotoSize.isEmpty())
        m_photoShadowImage = shadowImageForCardSize(m_currentPhotoSize);
}

// Looks for the largest font size at which the title fits. If the title fits as it is, or
// shrinking is off or impossible, attributes and rect come back unchanged; otherwise attributes
// receives the new font and kerning, and the rect is tightened around the text and centred
// vertically.
QRectF JXCorkboardView::adjustedTitleRectAndAttributes_forTitle_withOriginalRect(
    platform::Attributes& attributes, const QString& title, QRectF rect)
{
    const std::optional<QFont> font = fontOf(attributes);
    if (!m_titlesShrinkToFit || !font || m_minTitleFontSize >= font->pointSizeF())
        return rect;
    const bool twoLines = m_usesTwoLineTitles;
    const auto fits = [&](const platform::Attributes& candidate) {
        if (twoLines)
            return heightForStringDrawing(title, candidate, rect.width(), 0, true) <= rect.height();
        return singleLineWidth(title, candidate) <= rect.width();
    };
    if (fits(attributes))
        return rect;
    const double ownSize = font->pointSizeF();
    // The smallest size with tight kerning is the starting result and is kept even if the title
    // does not fit at it.
    QFont fitted = platform::FontManager::convertFontToSize(*font, m_minTitleFontSize);
    attributes.insert(platform::FontAttributeName, fitted);
    attributes.insert(platform::KernAttributeName, -0.16);
    double height = singleLineHeight(title, attributes);
    platform::Attributes candidate = attributes;
    // Each size is tried tight first and then with normal kerning, and attributes always holds the
    // last step accepted. From 9 points the order is 9 tight, 9 normal, 10 tight, 10 normal; if 10
    // normal is too wide, the result is 10 tight.
    for (double size = m_minTitleFontSize; size <= ownSize;) {
        candidate.remove(platform::KernAttributeName);
        if (!fits(candidate))
            break;
        attributes.remove(platform::KernAttributeName);
        height = singleLineHeight(title, candidate);
        size += 1.0;
        if (size > ownSize)
            break;
        fitted = platform::FontManager::convertFontToSize(*font, size);
        candidate.insert(platform::KernAttributeName, -0.16);
        candidate.insert(platform::FontAttributeName, fitted);
        if (!fits(candidate))
            break;
        attributes.insert(platform::KernAttributeName, -0.16);
        attributes.insert(platform::FontAttributeName, fitted);
        height = singleLineHeight(title, candidate);
    }
    if (twoLines) {
        const double line = JXDefaultLineHeightForFont(fontOf(attributes), true);
        // moveTop keeps the height and needs the old one for centring, so setHeight must come
        // second. A rect 40 high with lines of 15 moves down by 5 and becomes 30 high.
        rect.moveTop(rect.top() + std::round((rect.height() - 2.0 * line) / 2.0));
        rect.setHeight(2.0 * line);
    } else {
        rect.moveTop(rect.top() + std::round((rect.height() - height) / 2.0));
        rect.setHeight(height);
    }
    return rect;
}

QFont JXCorkboardView::editedTitleFontForTitle_fromFont_originalEditorRect_adjustedRect(
    const QString& title, const QFont& font, QRectF editorRect, QRectF* adjustedRect)
{
    if (!m_titlesShrinkToFit) {
        if (adjustedRect)
            *adjustedRect = editorRect;
        return font;
    }
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    // The title is fitted in a rect 2 points narrower on each side than the editor, and the result
    // is widened again by the same amount, so adjustedRect is an editor rect like the one passed
    // in.
    const QRectF fitted
        = adjustedTitleRectAndAttributes_forTitle_withOriginalRect(attributes, title, editorRect.adjusted(2, 0, -2, 0));
    if (adjustedRect)
        *adjustedRect = fitted.adjusted(-2, 0, 2, 0);
    return fontOf(attributes).value_or(font);
}
