/*
 * Paints its rectangle in one colour and, when asked, strokes a faint frame over the fill. The
 * setters store a value and schedule a repaint; the paint event works out the shown colour from
 * the stored one and the enabled state.
 */
#include "JXFillView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

JXFillView::JXFillView(QWidget* parent)
    : QWidget(parent)
{
}

JXFillView::~JXFillView() = default;

void JXFillView::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void JXFillView::setBordered(bool bordered)
{
    m_bordered = bordered;
    update();
}

QColor JXFillView::effectiveFillColor() const
{
    if (!m_fillColor.isValid() || isEnabled())
        return m_fillColor;
    // Half transparent, whatever the colour's own alpha.
    QColor color = m_fillColor;
    color.setAlphaF(0.5f);
    return color;
}

void JXFillView::paintEvent(QPaintEvent* event)
{
    if (!m_fillColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect().intersected(rect()), effectiveFillColor());
    if (m_bordered) {
        const float white = JXViewAdditions::usesDarkMode(this) ? 1.0f : 0.0f;
        painter.setPen(QPen(QColor::fromRgbF(white, white, white, 0.2f), 1));
        // Half a unit in from the edge keeps the one-wide pen inside the widget: at 100 by 20 the
        // path ends at 99.5 and 19.5.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void JXFillView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}
