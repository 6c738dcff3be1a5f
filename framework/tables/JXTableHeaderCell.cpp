/*
 * Keeps a sort state for the header's columns, shows it through the header's single sort arrow,
 * and paints the corner piece beside the header. The methods that change m_cells end in
 * showIndicator, which picks the arrow afresh from the whole list. Cells are made on demand, so
 * the list may be shorter than the header.
 */
#include "framework/tables/JXTableHeaderCell.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>

JXTableHeaderView::JXTableHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSortIndicatorShown(false);
    setSectionsClickable(true);
}

JXTableHeaderCell JXTableHeaderView::headerCell(int section) const
{
    return section >= 0 && size_t(section) < m_cells.size() ? m_cells[size_t(section)] : JXTableHeaderCell();
}

void JXTableHeaderView::setSortAscending_priority(int section, bool ascending, qint64 priority)
{
    if (section < 0)
        return;
    // Setting section 3 on an empty list makes four cells; 0 to 2 keep the default priority 1 and
    // so show no arrow.
    if (size_t(section) >= m_cells.size())
        m_cells.resize(size_t(section) + 1);
    m_cells[size_t(section)].setSortAscending_priority(ascending, priority);
    showIndicator();
}

void JXTableHeaderView::resetAllCells()
{
    for (JXTableHeaderCell& cell : m_cells)
        cell.setSortAscending_priority(true, 1);
    showIndicator();
}

void JXTableHeaderView::showIndicator()
{
    for (size_t section = 0; section < m_cells.size(); ++section) {
        const JXTableHeaderCell& cell = m_cells[section];
        const QString title = model() ? model()->headerData(int(section), orientation()).toString() : QString();
        // The lowest section that qualifies wins, since the header can show one arrow only; a
        // second cell with priority 0 is passed over.
        if (cell.sortPriority() == 0 && !title.isEmpty()) {
            setSortIndicator(int(section), cell.sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
            setSortIndicatorShown(true);
            viewport()->update();
            return;
        }
    }
    setSortIndicatorShown(false);
    viewport()->update();
}

JXTableHeaderCornerView::JXTableHeaderCornerView(QWidget* parent)
    : QWidget(parent)
{
}

void JXTableHeaderCornerView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect().intersected(rect());
    const bool dark = palette().color(QPalette::Window).lightnessF() < 0.5;
    if (dark) {
        painter.fillRect(dirty, QColor::fromRgbF(0.18f, 0.18f, 0.18f));
        const QColor line = QColor::fromRgbF(0.3f, 0.3f, 0.3f);
        const QRect bottom(0, height() - 1, width(), 1);
        const QRect left(0, 0, 1, height());
        painter.fillRect(bottom.intersected(dirty), line);
        painter.fillRect(left.intersected(dirty), line);
        return;
    }
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = rect();
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    // Drawn after the style's header, which would cover it, and one pixel short so that the bottom
    // row stays as the style drew it.
    painter.fillRect(QRect(0, 0, 1, height() - 1).intersected(dirty), QColor::fromRgbF(0.85f, 0.85f, 0.85f));
}
