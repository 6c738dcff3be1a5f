/*
 * Fills the strip in the light appearance and draws the dividing line in both, asking for the
 * appearance at each paint.
 */
#include "framework/controls/JXPaletteHeaderView.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/Colors.h"

#include <QPaintEvent>
#include <QPainter>

JXPaletteHeaderView::JXPaletteHeaderView(QWidget* parent)
    : QWidget(parent)
{
}

void JXPaletteHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    const bool dark = JXApplicationAdditions::usesDarkMode();
    if (!dark)
        painter.fillRect(rect(), platform::calibratedWhiteColor(0.93));
    // The view's lower edge (its origin edge on a y-up desktop).
    const QColor line = dark ? platform::tertiaryLabelColor() : platform::deviceRGBColor(0.74, 0.76, 0.78);
    // Drawn after the fill, which covers the whole rectangle and would otherwise hide the line.
    painter.fillRect(QRect(0, height() - 1, width(), 1), line);
}
