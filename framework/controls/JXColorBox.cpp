/*
 * Stores colours, border width and transparency, and repaints after a setter changes them. The
 * event handlers call the virtual updateForCurrentAppearance after the base class has processed
 * the event, and subclasses answer by calling the setters.
 */
#include "JXColorBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

JXColorBox::JXColorBox(QWidget* parent)
    : QWidget(parent)
{
}

JXColorBox::~JXColorBox() = default;

void JXColorBox::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void JXColorBox::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    update();
}

void JXColorBox::setBorderWidth(int width)
{
    m_borderWidth = width;
    update();
}

void JXColorBox::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

QRect JXColorBox::frameNudgedInsideBorder(const QRect& frame, const QSize& boxSize)
{
    QRect nudged = frame;
    // Each axis is decided alone. A view 18 high at y = 2 in a box 20 high moves to y = 1 and
    // covers rows 1 to 18, clear of the border rows 0 and 19.
    if (boxSize.height() - 2 >= frame.height() && frame.y() > 0)
        nudged.moveTop(frame.y() - 1);
    if (boxSize.width() - 2 >= frame.width() && frame.x() > 0)
        nudged.moveLeft(frame.x() - 1);
    return nudged;
}

void JXColorBox::addSubview(QWidget* view)
{
    if (nudgesSubviews())
        view->setGeometry(frameNudgedInsideBorder(view->geometry(), size()));
    view->setParent(this);
    // QWidget::setParent hides the view, so it has to be shown again.
    view->show();
}

void JXColorBox::paintEvent(QPaintEvent* event)
{
    if (m_transparent)
        return;
    QPainter painter(this);
    if (m_fillColor.isValid())
        painter.fillRect(event->rect(), m_fillColor);
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        const int w = m_borderWidth;
        const QRect r = rect();
        painter.fillRect(QRect(0, 0, r.width(), w), m_borderColor);
        painter.fillRect(QRect(0, r.height() - w, r.width(), w), m_borderColor);
        // The side strips run between the top and bottom ones, so a translucent border colour is
        // not painted twice in the corners.
        painter.fillRect(QRect(0, w, w, r.height() - 2 * w), m_borderColor);
        painter.fillRect(QRect(r.width() - w, w, w, r.height() - 2 * w), m_borderColor);
    }
}

void JXColorBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateForCurrentAppearance();
}

bool JXColorBox::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        updateForCurrentAppearance();
    return result;
}
