/*
 * Draws the header and footer bands behind a quick reference panel's controls and picks the menu
 * for right clicks. headerBarRect is the one source for the header's place, so painting, menu
 * choice and event handling agree on its edges. A change of the top offset or the dark override
 * schedules a repaint, which reads both afresh.
 */
#include "app/quickref/PLMQuickReferenceContentView.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Drops the transparency, so a divider has the same colour whatever is painted beneath it.
QColor opaque(QColor color)
{
    color.setAlphaF(1.0);
    return color;
}

const QColor bandFill = QColor::fromRgbF(0.98, 0.98, 0.98);
const QColor lightLine = QColor::fromRgbF(0.82, 0.82, 0.82);

} // namespace

PLMQuickReferenceContentView::PLMQuickReferenceContentView(QWidget* parent)
    : QWidget(parent)
{
}

void PLMQuickReferenceContentView::setTopOffset(double points)
{
    m_topOffset = points;
    update();
}

QRect PLMQuickReferenceContentView::headerBarRect() const
{
    // An offset of 28.4 puts the bar on rows 28 to 57; zero or a negative offset leaves it at the
    // top edge.
    const int offset = m_topOffset > 0 ? qRound(m_topOffset) : 0;
    return QRect(0, offset, width(), headerBarHeight);
}

QMenu* PLMQuickReferenceContentView::menuForPoint(const QPoint& point) const
{
    if (headerBarRect().contains(point))
        return m_headerBarContextualMenu;
    return m_defaultMenu;
}

bool PLMQuickReferenceContentView::isDark() const
{
    return m_darkOverride.value_or(JXApplicationAdditions::usesDarkMode());
}

void PLMQuickReferenceContentView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const bool dark = isDark();
    const QRect header = headerBarRect();
    if (dirty.intersects(header)) {
        // The bottom point row is the divider line.
        if (!dark)
            painter.fillRect(header.adjusted(0, 0, 0, -1), bandFill);
        // QRect::bottom() is the last row inside the rectangle: at offset 0 the fill covers rows 0
        // to 28 and the line row 29.
        painter.fillRect(QRect(header.left(), header.bottom(), header.width(), 1),
            opaque(platform::quaternaryLabelColor(palette())));
    }
    // In a view 400 high the footer starts at row 374, which is the line, and the fill takes rows
    // 375 to 399.
    const QRect footer(0, height() - footerBandHeight, width(), footerBandHeight);
    if (dirty.intersects(footer)) {
        painter.fillRect(QRect(footer.left(), footer.top(), footer.width(), 1),
            dark ? opaque(platform::tertiaryLabelColor(palette())) : lightLine);
        if (!dark)
            painter.fillRect(footer.adjusted(0, 1, 0, 0), bandFill);
    }
}

void PLMQuickReferenceContentView::contextMenuEvent(QContextMenuEvent* event)
{
    // Inside the header bar its own menu or none; elsewhere the view's menu, else the parent's.
    QMenu* menu = menuForPoint(event->pos());
    if (menu)
        menu->popup(event->globalPos());
    // A click in the header bar is accepted even without a menu, otherwise Qt would pass it on to
    // the parent widget.
    if (menu || headerBarRect().contains(event->pos()))
        event->accept();
    else
        event->ignore();
}
