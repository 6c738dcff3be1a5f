/*
 * Asks for the appearance at each paint instead of storing it, so a repaint is enough to follow a
 * change, and fills just the exposed part.
 */
#include "JXGreyView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"

#include <QPaintEvent>
#include <QPainter>

JXGreyView::JXGreyView(QWidget* parent)
    : QWidget(parent)
{
}

JXGreyView::~JXGreyView() = default;

QColor JXGreyView::fillColor() const
{
    return JXViewAdditions::usesDarkMode(this) ? QColor() : QColor::fromRgbF(0.98f, 0.98f, 0.98f);
}

void JXGreyView::paintEvent(QPaintEvent* event)
{
    const QColor color = fillColor();
    if (!color.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect().intersected(rect()), color);
}
