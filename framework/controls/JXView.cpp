/*
 * Paints an optional background and up to four border bands over it. The setters store their value
 * and schedule a repaint; paintEvent then asks borderBands for the rectangles at the current size
 * and fills the parts inside the dirty area. The appearance is looked up at each paint, not
 * stored.
 */
#include "JXView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtDebug>

JXView::JXView(QWidget* parent)
    : QWidget(parent)
{
}

JXView::~JXView() = default;

void JXView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void JXView::setBorders(const QMarginsF& borders)
{
    m_borders = borders;
    update();
}

void JXView::setBorderColors(const QList<QColor>& colors)
{
    // The list is stored even after the warning, and borderBands then gives no bands. An empty
    // list is the regular way to clear the border, so it passes silently.
    if (!colors.isEmpty() && colors.size() != 4)
        qWarning("** JXView: Tried to set -borderColors with fewer than or more than four colours.");
    m_borderColors = colors;
    update();
}

void JXView::setBorderColor(const QColor& color)
{
    setBorderColors(color.isValid() ? QList<QColor> {color, color, color, color} : QList<QColor> {});
}

QList<QPair<QRectF, QColor>> JXView::borderBands(const QSizeF& size) const
{
    QList<QPair<QRectF, QColor>> bands;
    if (m_borderColors.size() != 4)
        return bands;
    const bool dark = JXViewAdditions::usesDarkMode(this);
    const double w = size.width();
    const double h = size.height();
    // Bands overlap in the corners, and later ones are painted over earlier ones, so opaque top
    // and bottom colours win there. At 100 by 50 with borders of 2, the right band starts at x 98
    // and the bottom one at y 48.
    if (m_borders.left() > 0)
        bands.append(
            {QRectF(0, 0, m_borders.left(), h), dark ? platform::tertiaryLabelColor(palette()) : m_borderColors.at(1)});
    if (m_borders.right() > 0)
        bands.append({QRectF(w - m_borders.right(), 0, m_borders.right(), h), m_borderColors.at(3)});
    if (m_borders.top() > 0)
        bands.append({QRectF(0, 0, w, m_borders.top()), m_borderColors.at(0)});
    if (m_borders.bottom() > 0)
        bands.append({QRectF(0, h - m_borders.bottom(), w, m_borders.bottom()), m_borderColors.at(2)});
    return bands;
}

void JXView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRectF dirty = QRectF(event->rect()).intersected(rect());
    if (m_backgroundColor.isValid() && !JXViewAdditions::usesDarkMode(this))
        painter.fillRect(dirty, m_backgroundColor);
    for (const auto& [band, color] : borderBands(size())) {
        const QRectF part = band.intersected(dirty);
        if (!part.isEmpty())
            painter.fillRect(part, color);
    }
}
