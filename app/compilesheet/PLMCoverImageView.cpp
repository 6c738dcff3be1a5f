/*
 * Paints a cover picture, or a placeholder card with a title when there is no picture. The title's
 * face is settled once at construction, while the placeholder's geometry is worked out at each
 * paint from the current size, title and face. Measuring and drawing the title go through the same
 * font helper, so the size that was found to fit is the size that is drawn.
 */
#include "PLMCoverImageView.h"

#include "app/compileviews/PLMCompileSheetImages.h"
#include "platform/foundation/Localized.h"
#include "platform/text/FontManager.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace coverimageview {

// Puts the placeholder's offsets on whole units. Halves go away from zero: 87.5 becomes 88.
double roundPoint(double value)
{
    return std::round(value);
}

// When the font manager has no such face, Qt picks a substitute for the name, so there is still a
// font to measure and draw with.
QFont titleFont(const QString& face, double size)
{
    if (const std::optional<QFont> font = platform::FontManager::fontWithName(face, size))
        return *font;
    QFont font(face);
    font.setPointSizeF(size);
    return font;
}

QSizeF measured(const QString& title, const QString& face, double size)
{
    return QFontMetricsF(titleFont(face, size)).size(Qt::TextSingleLine, title);
}

// The level runs from 0 (black) to 255 (white), alpha from 0 to 1.
QColor greyAt(int level, double alpha)
{
    QColor colour(level, level, level);
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace coverimageview

PLMCoverImageView::PLMCoverImageView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("eBookCoverImageView"));
    // The minimum keeps the placeholder's parts positive in size: at 120 by 120 the card is 90 by
    // 120, the picture 76 square and the title area 62 by 30.
    setMinimumSize(120, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setUpTitleAttributes();
}

// Size 12 serves only to ask whether a face is installed. Only the Futura title is put in
// capitals; the other two faces keep the localized text as it is.
void PLMCoverImageView::setUpTitleAttributes()
{
    m_coverTitle = platform::localized("No Cover");
    if (platform::FontManager::fontWithName(QStringLiteral("Futura"), 12)) {
        m_coverTitleFontFace = QStringLiteral("Futura");
        m_coverTitle = m_coverTitle.toUpper();
    } else if (platform::FontManager::fontWithName(QStringLiteral("Baskerville"), 12)) {
        m_coverTitleFontFace = QStringLiteral("Baskerville");
    } else {
        m_coverTitleFontFace = platform::FontManager::familyName(platform::FontManager::userFont());
    }
}

// Setting a null image brings the placeholder back at the next paint.
void PLMCoverImageView::setImage(const platform::Image& image)
{
    m_image = image;
    update();
}

// Lightness runs from 0 to 255, so 128 is the middle. The palette is read on each call, so a
// change of palette shows at the next paint.
bool PLMCoverImageView::drawsDark() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

// Tries one whole size after another: if 17 fits and 18 does not, the result is 17. The growth
// stops at 2000 at the latest.
double PLMCoverImageView::titleSizeForArea(const QString& title, const QString& face, QSizeF area)
{
    const auto fits = [&](double size) {
        const QSizeF size2 = coverimageview::measured(title, face, size);
        return size2.width() < area.width() && size2.height() < area.height();
    };
    double size = 5;
    if (!fits(size))
        return 4;
    // Grows while it fits; sizes are capped so that a huge area cannot loop for long.
    while (fits(size + 1) && size < 2000)
        size += 1;
    return size;
}

// In 400 by 300 the card is 225 by 300 at x 88, with a margin of 18. The picture is 189 square and
// starts at y 93, just where the title area (153 by 75, from y 18) ends.
PLMCoverImageView::Placeholder PLMCoverImageView::placeholderForBounds(const QRectF& bounds) const
{
    using coverimageview::roundPoint;
    Placeholder parts;
    const double w = bounds.width();
    const double h = bounds.height();
    const double hf = std::floor(h);
    const double w0 = roundPoint(0.75 * hf);
    // The card takes the full height if its width then fits; otherwise the width decides. In 150
    // by 400 a card 300 wide is too broad, so it becomes 150 by 200, centred at y 100.
    const QSizeF card = w0 <= w ? QSizeF(w0, hf) : QSizeF(w, roundPoint(w / 0.75));
    parts.card = QRectF(
        QPointF(bounds.x() + roundPoint((w - card.width()) / 2), bounds.y() + roundPoint((h - card.height()) / 2)),
        card);
    const double margin = std::floor(card.width() / 12);
    const double side = card.width() - 2 * margin;
    parts.picture = QRectF(parts.card.left() + margin, parts.card.top() + card.height() - margin - side, side, side);
    parts.titleArea = QRectF(parts.card.left() + 2 * margin, parts.card.top() + margin, card.width() - 4 * margin,
        card.height() - side - 2 * margin);
    parts.titleSize = titleSizeForArea(m_coverTitle, m_coverTitleFontFace, parts.titleArea.size());
    const QSizeF title = coverimageview::measured(m_coverTitle, m_coverTitleFontFace, parts.titleSize);
    // A third of the spare height goes above the title and two thirds below: 30 spare leaves 10
    // above and 20 below.
    parts.title = QRectF(QPointF(parts.titleArea.left() + roundPoint((parts.titleArea.width() - title.width()) / 2),
                             parts.titleArea.top() + roundPoint((parts.titleArea.height() - title.height()) / 3)),
        title);
    return parts;
}

void PLMCoverImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    // An image with an empty size counts as none and leads to the placeholder.
    if (!m_image.isNull() && !m_image.size().isEmpty()) {
        // Scaled down to fit, never up, and centred.
        QSizeF shown = m_image.size();
        // An image of 800 by 1200 in a view of 400 by 300 is shown at 200 by 300.
        if (shown.width() > bounds.width() || shown.height() > bounds.height())
            shown = shown.scaled(bounds.size(), Qt::KeepAspectRatio);
        m_image.draw(painter, QRectF(bounds.center() - QPointF(shown.width(), shown.height()) / 2, shown));
        return;
    }
    using coverimageview::greyAt;
    const bool dark = drawsDark();
    const Placeholder parts = placeholderForBounds(bounds);
    QPainterPath card;
    card.addRoundedRect(parts.card, 6, 6);
    painter.fillPath(card, dark ? greyAt(255, 0.2) : greyAt(0, 0.05));
    QPainterPath outline;
    // Moving the path in by half a unit puts the middle of the 1-wide pen inside the card's edge,
    // so the line is not smeared over two pixel rows.
    outline.addRoundedRect(parts.card.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setPen(QPen(dark ? greyAt(255, 0.3) : greyAt(0, 0.2), 1));
    painter.drawPath(outline);
    // The saved state confines the low opacity to the picture; without the restore the title would
    // be faded as well.
    painter.save();
    painter.setOpacity(dark ? 0.15 : 0.08);
    QImage picture = PLMCompileSheetImages::imageNamed(QStringLiteral("CoverImage"), devicePixelRatioF());
    if (dark) {
        // The artwork is black: in a dark palette it shows as light.
        picture.invertPixels(QImage::InvertRgb);
    }
    painter.drawImage(parts.picture, picture);
    painter.restore();
    painter.setFont(coverimageview::titleFont(m_coverTitleFontFace, parts.titleSize));
    painter.setPen(dark ? greyAt(0, 0.25) : greyAt(0, 0.1));
    painter.drawText(parts.title, Qt::AlignCenter | Qt::TextSingleLine, m_coverTitle);
}
