#include "PLMCompileBackgroundView.h"

#include "platform/appkit/SystemColors.h"

#include <QPainter>
#include <QPalette>

PLMCompileBackgroundView::PLMCompileBackgroundView(QWidget* parent)
    : QWidget(parent)
{
    // Children that fill their own background (lists, boxes) keep it; the rest show this one.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool PLMCompileBackgroundView::drawsDark() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

void PLMCompileBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool dark = drawsDark();
    const QRectF bounds(rect());
    painter.fillRect(bounds, dark ? QColor::fromRgbF(0.12f, 0.12f, 0.12f) : QColor(Qt::white));
    // A frame wider than the view by two points each side: only its top and bottom lines show.
    const QColor line = dark ? platform::tertiaryLabelColor(palette()) : palette().color(QPalette::Mid);
    painter.fillRect(QRectF(bounds.left(), bounds.top(), bounds.width(), 1), line);
    painter.fillRect(QRectF(bounds.left(), bounds.bottom() - 1, bounds.width(), 1), line);
}
