/*
 * Paints a one-pixel line along the bottom of the widget and nothing else, looking its colour up
 * again at each paint.
 */
#include "JXPaletteBorderView.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

JXPaletteBorderView::JXPaletteBorderView(QWidget* parent)
    : QWidget(parent)
{
}

JXPaletteBorderView::~JXPaletteBorderView() = default;

QColor JXPaletteBorderView::lineColor() const
{
    if (JXApplicationAdditions::usesDarkMode())
        return platform::tertiaryLabelColor(QGuiApplication::palette());
    return QColor::fromRgbF(0.74f, 0.76f, 0.78f);
}

void JXPaletteBorderView::paintEvent(QPaintEvent* event)
{
    // Cut to the exposed area, so a repaint that misses the bottom row ends before a painter is
    // opened.
    const QRect line = QRect(0, height() - 1, width(), 1).intersected(event->rect()).intersected(rect());
    if (line.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(line, lineColor());
}
