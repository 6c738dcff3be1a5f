/*
 * Paints a ruler either through the platform's own drawing, in a dark appearance with no colour
 * set, or in layers that must keep their order: fill, hash marks, wash, markers, divider. Each
 * request to redraw a part is widened to the whole ruler.
 */
#include "JXRulerView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"

#include <QPainter>

JXRulerView::JXRulerView(platform::ScrollView* scrollView, Qt::Orientation orientation, QWidget* parent)
    : platform::RulerView(scrollView, orientation, parent)
{
    // It fills all of itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

JXRulerView::~JXRulerView() = default;

void JXRulerView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    setNeedsDisplayInRect(rect());
}

// The rectangle passed in is ignored on purpose; the full one goes to the platform.
void JXRulerView::setNeedsDisplayInRect(QRectF)
{
    platform::RulerView::setNeedsDisplayInRect(QRectF(rect()));
}

QColor JXRulerView::defaultFillColor()
{
    return QColor::fromRgbF(0.98, 0.98, 0.98, 1.0);
}

QColor JXRulerView::dividerColor() const
{
    return palette().color(QPalette::PlaceholderText);
}

QRectF JXRulerView::dividerRect() const
{
    // The value 1 gives the last column. Otherwise a ruler 300 wide and 20 high gets the row at y
    // 19.
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    return orientationValue() == 1 ? QRectF(bounds.right() - 1, bounds.top(), 1, bounds.height())
                                   : QRectF(bounds.left(), bounds.bottom() - 1, bounds.width(), 1);
}

void JXRulerView::drawRect(QPainter& painter, QRectF rect)
{
    if (!m_backgroundColor.isValid() && JXViewAdditions::usesDarkMode(this)) {
        platform::RulerView::drawRect(painter, rect);
        return;
    }
    const QRectF dirty = rect.intersected(QRectF(QPointF(0, 0), QSizeF(size())));
    QColor fill = m_backgroundColor.isValid() ? m_backgroundColor : defaultFillColor();
    painter.fillRect(dirty, fill);
    drawHashMarksAndLabelsInRect(painter, rect);
    // The fill again at 0.4 opacity fades the marks already drawn; the markers come later and keep
    // their full strength.
    QColor wash = fill;
    wash.setAlphaF(0.4);
    painter.fillRect(dirty, wash);
    drawMarkersInRect(painter, rect);
    const QRectF divider = dividerRect().intersected(dirty);
    if (!divider.isEmpty())
        painter.fillRect(divider, dividerColor());
}
