/*
 * Paints three kinds of one-colour divider through one shared fill. The header and footer dividers
 * choose their colour by the application's appearance at each paint, not by their own palette, so
 * a palette set on one divider doesn't change it.
 */
#include "PLMDividers.h"

#include "PLMControlColors.h"

#include "platform/appkit/SystemColors.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

namespace plmdividers {

// Fills the area to be redrawn. A see-through colour blends with what Qt has already drawn there,
// so these widgets must not be marked opaque.
void fill(QWidget* divider, const QRect& dirty, const QColor& color)
{
    QPainter painter(divider);
    painter.fillRect(dirty, color);
}

} // namespace plmdividers

PLMLightDivider::PLMLightDivider(QWidget* parent)
    : QWidget(parent)
{
}

void PLMLightDivider::paintEvent(QPaintEvent* event)
{
    plmdividers::fill(this, event->rect(), PLMControlColors::white(1.0, 0.1));
}

PLMHeaderDivider::PLMHeaderDivider(QWidget* parent)
    : QWidget(parent)
{
}

void PLMHeaderDivider::paintEvent(QPaintEvent* event)
{
    plmdividers::fill(this, event->rect(),
        PLMControlColors::applicationIsDark() ? platform::tertiaryLabelColor(QApplication::palette())
                                              : PLMControlColors::white(0.82));
}

PLMFooterDivider::PLMFooterDivider(QWidget* parent)
    : QWidget(parent)
{
}

void PLMFooterDivider::paintEvent(QPaintEvent* event)
{
    plmdividers::fill(this, event->rect(),
        PLMControlColors::applicationIsDark() ? PLMControlColors::white(1.0, 0.18) : PLMControlColors::white(0.86));
}
