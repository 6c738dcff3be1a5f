/*
 * Keeps a three-way state and paints it as a rotated triangle; setState schedules the repaint and
 * paintEvent reads the state back.
 */
#include "app/inspector/PLMInspectorCollapseButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

PLMInspectorCollapseButton::PLMInspectorCollapseButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(16, 16);
}

void PLMInspectorCollapseButton::setState(State state)
{
    if (state == Mixed && !m_allowsMixedState)
        return;
    if (m_state == state)
        return;
    m_state = state;
    update();
}

void PLMInspectorCollapseButton::setAllowsMixedState(bool allows)
{
    m_allowsMixedState = allows;
    // The flag is already false here, yet setState still accepts Off, because its guard turns away
    // Mixed alone.
    if (!allows && m_state == Mixed)
        setState(Off);
}

void PLMInspectorCollapseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    // Positive angles turn clockwise in Qt's downward-growing coordinates, so 90 swings the
    // right-pointing tip straight down.
    painter.rotate(m_state == On ? 90 : m_state == Mixed ? 45 : 0);
    QPainterPath triangle;
    triangle.moveTo(-3, -4);
    triangle.lineTo(4, 0);
    triangle.lineTo(-3, 4);
    triangle.closeSubpath();
    QColor color = palette().color(QPalette::WindowText);
    color.setAlphaF(isDown() ? 0.9 : 0.6);
    painter.fillPath(triangle, color);
}
