/*
 * Fills the dirty area with white in the light appearance; in the dark one fillColor is invalid
 * and paintEvent returns before it opens a painter.
 */
#include "JXWhiteView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"

#include <QPaintEvent>
#include <QPainter>

JXWhiteView::JXWhiteView(QWidget* parent)
    : QWidget(parent)
{
}

JXWhiteView::~JXWhiteView() = default;

QColor JXWhiteView::fillColor() const
{
    return JXViewAdditions::usesDarkMode(this) ? QColor() : QColor(Qt::white);
}

void JXWhiteView::paintEvent(QPaintEvent* event)
{
    const QColor color = fillColor();
    if (!color.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect().intersected(rect()), color);
}
