/*
 * Paints a frame of four thin rectangles in a colour worked out at each paint from the border type
 * and the appearance. The geometry is a static function of the size alone, so it can be asked for
 * without a view.
 */
#include "JXBorderedView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QPaintEvent>
#include <QPainter>

JXBorderedView::JXBorderedView(QWidget* parent)
    : QWidget(parent)
{
}

JXBorderedView::~JXBorderedView() = default;

void JXBorderedView::setBorderType(unsigned type)
{
    m_borderType = type;
    update();
}

QList<QRect> JXBorderedView::borderLineRects(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    // For a size of 10 by 6 the top and bottom lines are 10 wide at y 0 and 5, and the side lines
    // are 4 high from y 1 at x 0 and 9. Leaving the corners to the horizontal lines keeps them
    // from being painted twice, which would show with a translucent colour.
    return {QRect(0, 0, w, 1), QRect(0, h - 1, w, 1), QRect(0, 1, 1, h - 2), QRect(w - 1, 1, 1, h - 2)};
}

QColor JXBorderedView::borderColor() const
{
    const bool dark = JXViewAdditions::usesDarkMode(this);
    // Only type 1 is special; every other number, the default 2 included, gives the grey frame.
    if (m_borderType == 1)
        return dark ? QColor(Qt::white) : QColor(Qt::black);
    return dark ? platform::tertiaryLabelColor(palette()) : QColor::fromRgbF(0.85f, 0.85f, 0.85f);
}

void JXBorderedView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor color = borderColor();
    for (const QRect& line : borderLineRects(size())) {
        // Only the part of a line inside the area to repaint is filled. At a height of 2 the side
        // lines are empty and drop out here.
        const QRect dirty = line.intersected(event->rect());
        if (!dirty.isEmpty())
            painter.fillRect(dirty, color);
    }
}
