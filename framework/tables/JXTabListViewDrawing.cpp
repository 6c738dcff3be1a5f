// How the tab list draws itself: background, tabs with their colour chip, selection pill, title and icon,
// the ring of a drop target or an open menu, the bar of a reordering drag and the translucent drag image.
#include "framework/tables/JXTabListView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <cmath>

namespace jxtablistviewdrawing {

// The chip's path: rounded only at its two left-hand corners, the radius at most half its smaller side.
QPainterPath leftRoundedPath(const QRectF& rect, double radius)
{
    // The chip is 8 wide, so a radius of 6 is cut to 4; the stroked chip, inset to 7, gets 3.5.
    const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    QPainterPath path;
    path.moveTo(rect.right(), rect.top());
    path.lineTo(rect.left() + r, rect.top());
    // Qt measures angles counter-clockwise from three o'clock. This arc runs from the top of its
    // circle to the left, the next one from the left to the bottom.
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 90, 90);
    path.lineTo(rect.left(), rect.bottom() - r);
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 180, 90);
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

QColor withAlpha(QColor color, double alpha)
{
    // Replaces the colour's own alpha instead of multiplying it, so a translucent tab colour also
    // ends up at exactly this value.
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace jxtablistviewdrawing

bool JXTabListView::isDark() const
{
    // Judged by the palette's window colour, so it follows whatever palette the widget has been
    // given.
    const QColor window = palette().color(QPalette::Window);
    return window.lightnessF() < 0.5;
}

QColor JXTabListView::accentColor() const
{
    // The Active group is named explicitly, so the accent does not change when the window becomes
    // inactive.
    return palette().color(QPalette::Active, QPalette::Highlight);
}

void JXTabListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect() & rect();
    // Filled before the test for tabs, so that an empty list still shows its background.
    painter.fillRect(dirty, m_backgroundColor);
    const int count = numberOfTabs();
    if (count == 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // Rounding outwards can make neighbours share a pixel row, which goes to the tab painted
    // later, the lower index. In a view 100 high with tabs of 24.5, tab 1 covers 51 to 76 and tab
    // 0 covers 75 to 100, so row 75 is tab 0's.
    for (int index = count - 1; index >= 0; --index) {
        const QRectF tab = qtRectFromView(QRectF(0, index * m_tabHeight, width(), m_tabHeight)).toAlignedRect();
        if (!tab.intersects(dirty))
            continue;
        painter.save();
        drawTabAtIndex_inRect_isDragImage(painter, index, tab, false);
        painter.restore();
        // During a reordering the target is a gap, shown by the bar, so ringing the tab with that
        // number would mislead.
        const bool dropTarget = index == m_dropTargetIndex && !m_isDragReordering;
        if (dropTarget || index == m_contextualMenuIndex) {
            const QRectF ring(tab.x() + 4, tab.y() + 2, tab.width() - 8, tab.height() - 3);
            painter.save();
            painter.setPen(QPen(accentColor(), 2.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(ring, 6.0, 6.0);
            painter.restore();
        }
    }
    if (!m_dragBarRect.isNull()) {
        // Painted after the tabs so that none covers it. The stored bar is 4 high; trimming 1 on
        // both sides leaves a line of 2.
        const QRectF bar = qtRectFromView(m_dragBarRect).adjusted(14, 1, -14, -1);
        painter.fillRect(bar, accentColor());
    }
}

// Serves both paintEvent() and the drag image. The drag image gets no background, selection style
// or separator, but an outlined pill, so its surroundings stay transparent.
void JXTabListView::drawTabAtIndex_inRect_isDragImage(
    QPainter& painter, int index, const QRectF& rect, bool isDragImage)
{
    using namespace jxtablistviewdrawing;
    const bool dark = isDark();
    // Qt's rectangle: its top is the tab's top edge.
    const double x = rect.x(), top = rect.y(), w = rect.width(), h = rect.height();
    if (!isDragImage)
        painter.fillRect(rect, dark ? QColor::fromRgbF(0.15, 0.15, 0.15) : QColor(Qt::white));
    const bool selected = !isDragImage && index == m_selectedTabIndex;
    const double chipWidth = tabColorChipWidth();
    // An invalid colour stands for "none": the tab then has neither chip nor tinted pill, and its
    // selection shows only in the title's weight and colour.
    const QColor color
        = m_dataSource ? m_dataSource->tabListView_colorOfTabAtIndex(*this, index).value_or(QColor()) : QColor();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill(x + 4, top + 2, w - 8, h - 3);
    if (color.isValid()) {
        if (isDragImage || selected) {
            QPainterPath path;
            path.addRoundedRect(pill, 6.0, 6.0);
            painter.fillPath(path, withAlpha(color, 0.5));
        }
        const QRectF chip(x + 4, top + 2, 8, h - 3);
        painter.fillPath(leftRoundedPath(chip, 6.0), color);
        // The inset of half a unit keeps the stroke, 1 wide, inside the filled chip.
        painter.strokePath(leftRoundedPath(chip.adjusted(0.5, 0.5, -0.5, -0.5), 6.0),
            QPen(withAlpha(dark ? QColor(Qt::white) : QColor(Qt::black), 0.1), 1.0));
    }
    const QColor quaternary = withAlpha(palette().color(QPalette::WindowText), 0.1);
    if (isDragImage) {
        painter.setPen(QPen(quaternary, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(pill, 6.0, 6.0);
    } else {
        painter.fillRect(QRectF(x + 22, top, w - 44, 1), quaternary);
    }

    const QString title
        = m_dataSource ? m_dataSource->tabListView_titleOfTabAtIndex(*this, index).value_or(QString()) : QString();
    QFont font = QApplication::font();
    font.setPointSizeF(m_titleFontSize);
    if (selected)
        font.setWeight(QFont::DemiBold);
    const QColor textColor
        = selected ? palette().color(QPalette::Text) : withAlpha(palette().color(QPalette::Text), 0.5);
    const platform::Image icon
        = m_dataSource ? m_dataSource->tabListView_iconForTabAtIndex(*this, index) : platform::Image();
    const QSizeF iconSize = icon.isNull() ? QSizeF() : QSizeF(icon.size());
    const double iconSpace = icon.isNull() ? 0.0 : iconSize.width() + 3.0;

    // Measured after the weight is set, since a DemiBold title can be wider than a normal one.
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(title);
    const double textHeight = metrics.height();
    const QRectF textRect(
        std::round(x + (w - textWidth) / 2), std::round(top + (m_tabHeight - textHeight) / 2), textWidth, textHeight);
    // The title is centred in the whole tab and then cut to the space right of chip and icon. With
    // w 200, a chip width of 12 and an icon of 16, the clip runs from 33 to 198. A title 60 wide
    // stays at 70 to 130; one of 190 would span 5 to 195 and is elided into 33 to 195.
    const QRectF clip(x + chipWidth + 2 + iconSpace, top + 1, w - (chipWidth + 4 + iconSpace), h - 2);
    const QRectF drawn = textRect & clip;
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(drawn, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(title, Qt::ElideRight, drawn.width()));

    if (!icon.isNull()) {
        // Placed relative to the visible text, so the icon moves with the title. The clip has
        // reserved iconSpace, which keeps a long title from pushing it onto the chip.
        const QPointF at(drawn.left() - iconSpace, std::round((m_tabHeight - iconSize.height()) / 2 + top));
        // Rasterised at the screen's pixels, drawn at its size in points: sharp on a HiDPI screen.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        QImage picture = icon.rasterised((iconSize * ratio).toSize());
        // With the ratio set, a picture 32 pixels wide at ratio 2 is drawn 16 wide; without it, it
        // would appear twice as large.
        picture.setDevicePixelRatio(ratio);
        if (dark) {
            QPainter tint(&picture);
            // SourceIn keeps the icon's alpha and replaces its colours, giving a white silhouette
            // for the dark background.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(picture.rect(), Qt::white);
        }
        painter.save();
        painter.setOpacity(0.5);
        painter.drawImage(at, picture);
        painter.restore();
    }
}

QImage JXTabListView::dragImageForTabAtIndex(int index)
{
    // At least 1 by 1, because a painter cannot start on an empty image.
    const QSize size(std::max(1, width()), std::max(1, int(std::ceil(m_tabHeight))));
    QImage tab(size, QImage::Format_ARGB32_Premultiplied);
    tab.fill(Qt::transparent);
    {
        // The inner block ends this painter before the finished image is drawn into the second
        // one.
        QPainter painter(&tab);
        drawTabAtIndex_inRect_isDragImage(painter, index, QRectF(QPointF(0, 0), QSizeF(size)), true);
    }
    QImage faded(size, QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    // The fading is applied to the finished picture. Set on the first painter, it would let
    // overlapping parts show through one another, and the icon's own setOpacity(0.5) would
    // override it.
    painter.setOpacity(0.75);
    painter.drawImage(0, 0, tab);
    return faded;
}

QPainterPath JXTabListView::collectionTabPathForRect_linePath(const QRectF& rect, QPainterPath* linePath)
{
    // Qt's y grows downwards: the base is the rectangle's bottom edge, the top its top edge.
    auto shape = [](const QRectF& r, double lift) {
        // The height h is that of the rectangle and ignores lift, so raising the base does not
        // alter the horizontal reach of the curves.
        const double x = r.left(), base = r.bottom() - lift, top = r.top(), right = r.right(), h = r.height();
        QPainterPath path;
        path.moveTo(x, base);
        // The slope takes up half the height in width. A rectangle from 0 to 100 and 20 high rises
        // from (0, 20) to (10, 0), runs flat to (90, 0) and falls to (100, 20).
        path.cubicTo(QPointF(x + 0.3 * h, base), QPointF(x, top), QPointF(x + h / 2, top));
        path.lineTo(right - h / 2, top);
        path.cubicTo(QPointF(right, top), QPointF(right - 0.3 * h, base), QPointF(right, base));
        return path;
    };
    const QRectF widened = rect.adjusted(-1, 0, 1, 0);
    QPainterPath closed = shape(widened, 0);
    closed.closeSubpath();
    if (linePath) {
        QRectF outline = widened.adjusted(0.5, 0, -0.5, 0);
        outline.setTop(outline.top() + 0.5);
        *linePath = shape(outline, 0.5);
    }
    return closed;
}
