/*
 * Paints a bar from two sets of colours, choosing the set by the view's own darkness at each
 * paint. Each setter stores its value and asks for a repaint. A colour not yet set is an invalid
 * QColor, and the part it stands for is left out.
 */
#include "PLMHeaderFooterBar.h"

#include "PLMControlColors.h"

#include <QPaintEvent>
#include <QPainter>

PLMHeaderFooterBar::PLMHeaderFooterBar(QWidget* parent)
    : QWidget(parent)
{
}

void PLMHeaderFooterBar::setHasTopBorder(bool has)
{
    m_hasTopBorder = has;
    update();
}

void PLMHeaderFooterBar::setHasBottomBorder(bool has)
{
    m_hasBottomBorder = has;
    update();
}

void PLMHeaderFooterBar::setLightModeBackgroundColor(const QColor& color)
{
    m_lightBackground = color;
    update();
}

void PLMHeaderFooterBar::setLightModeBorderColor(const QColor& color)
{
    m_lightBorder = color;
    update();
}

void PLMHeaderFooterBar::setDarkModeBackgroundColor(const QColor& color)
{
    m_darkBackground = color;
    update();
}

void PLMHeaderFooterBar::setDarkModeBorderColor(const QColor& color)
{
    m_darkBorder = color;
    update();
}

void PLMHeaderFooterBar::paintEvent(QPaintEvent* event)
{
    const bool dark = PLMControlColors::viewIsDark(this);
    QPainter painter(this);
    const QColor background = dark ? m_darkBackground : m_lightBackground;
    if (background.isValid())
        painter.fillRect(event->rect(), background);
    const QColor border = dark ? m_darkBorder : m_lightBorder;
    if (!border.isValid())
        return;
    // The borders go over the fill; on a bar one point high both would fall on the same row.
    if (m_hasTopBorder)
        painter.fillRect(QRectF(0, 0, width(), 1), border);
    if (m_hasBottomBorder)
        painter.fillRect(QRectF(0, height() - 1, width(), 1), border);
}
