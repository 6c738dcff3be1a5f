/*
 * Stores one colour and fills the exposed area with it; a new view draws nothing, as its colour
 * stays invalid until setFillColor() is called.
 */
#include "JXHFDividerView.h"

#include <QPaintEvent>
#include <QPainter>

JXHFDividerView::JXHFDividerView(QWidget* parent)
    : QWidget(parent)
{
}

JXHFDividerView::~JXHFDividerView() = default;

void JXHFDividerView::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void JXHFDividerView::paintEvent(QPaintEvent* event)
{
    if (!m_fillColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect().intersected(rect()), m_fillColor);
}
