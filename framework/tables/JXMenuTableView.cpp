/*
 * Turns a list widget into a menu that announces what the pointer does and leaves the reaction to
 * its listeners. A press records the row, the button and the modifier flags; the release or a drag
 * that follows works from that record. Row heights come from two fields of the list, which the
 * delegate reads back in sizeHint, so heightOfRow and sizeHint must keep to the same rule.
 */
#include "JXMenuTableView.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

JXMenuTableView::JXMenuTableView(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("menuTableView"));
    setMouseTracking(true);
    // The viewport is what receives the mouse events; without tracking it would get moves only
    // while a button is held, and hovering would post nothing.
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the list leaves the keyboard focus where it is, for example in a text field that
    // drives the menu.
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // setItemDelegate takes no ownership; the delegate lives as long as the list because its
    // constructor makes the list its parent.
    setItemDelegate(new JXMenuTableRowView(*this));
}

JXMenuTableView::~JXMenuTableView() = default;

bool JXMenuTableView::isSeparatorItem(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry && entry->data(SeparatorItemRole).toBool();
}

void JXMenuTableView::setSeparatorItem(int row, bool separator)
{
    QListWidgetItem* entry = item(row);
    // item() gives null for a row out of range, which is ignored like an unchanged mark.
    if (!entry || isSeparatorItem(row) == separator)
        return;
    entry->setData(SeparatorItemRole, separator);
    // Only a separator height that differs from the row height moves the rows below; otherwise the
    // new look needs just the repaint.
    if (m_separatorRowHeight > 0 && m_separatorRowHeight != m_rowHeight)
        doItemsLayout();
    viewport()->update();
}

void JXMenuTableView::setRowHeight(int height)
{
    m_rowHeight = std::max(1, height);
    // With uniform sizes the list measures one item and applies the result to all, so the flag
    // must be worked out again whenever either height changes. With both at 20 it is on; raising
    // the rows to 24 turns it off.
    setUniformItemSizes(m_separatorRowHeight <= 0 || m_separatorRowHeight == m_rowHeight);
    doItemsLayout();
}

void JXMenuTableView::setSeparatorRowHeight(int height)
{
    m_separatorRowHeight = std::max(0, height);
    // Rows of two heights: the list asks each row for its size.
    setUniformItemSizes(m_separatorRowHeight <= 0 || m_separatorRowHeight == m_rowHeight);
    doItemsLayout();
}

int JXMenuTableView::heightOfRow(int row) const
{
    return m_separatorRowHeight > 0 && isSeparatorItem(row) ? m_separatorRowHeight : m_rowHeight;
}

int JXMenuTableView::contentHeight() const
{
    // Summed row by row because separators may differ: four rows of 20 and a separator of 9 give
    // 89, or 100 when the separator height is 0.
    int height = 0;
    for (int row = 0; row < count(); ++row)
        height += heightOfRow(row);
    return height;
}

bool JXMenuTableView::canSelectRow(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry && (entry->flags() & Qt::ItemIsSelectable) && (entry->flags() & Qt::ItemIsEnabled);
}

void JXMenuTableView::setRowDragging(RowDragData data, RowDragEnded ended)
{
    m_rowDragData = std::move(data);
    m_rowDragEnded = std::move(ended);
    // An empty provider also switches dragging off in the list itself, so clearing it is enough to
    // stop drags.
    setDragEnabled(bool(m_rowDragData));
    setDragDropMode(m_rowDragData ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void JXMenuTableView::startDrag(Qt::DropActions)
{
    // The pressed row is -1 when the press hit no row.
    if (!m_rowDragData || m_pressedRow < 0)
        return;
    std::unique_ptr<QMimeData> data = m_rowDragData(m_pressedRow);
    if (!data)
        return;
    // The drag owns its data; the list may be hidden (its menu closed) while the drag goes on.
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    // exec returns only when the drag is over, so the action passed on below is the final one.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    // The press is used up by the drag; a release arriving afterwards must not be posted as a
    // click too.
    m_leftPress = false;
    if (m_rowDragEnded)
        m_rowDragEnded(action);
}

void JXMenuTableView::mousePressEvent(QMouseEvent* event)
{
    m_leftPress = event->button() == Qt::LeftButton;
    m_pressedRow = indexAt(event->position().toPoint()).row();
    // Taken at the press, so letting go of a modifier key before the button does not change what
    // the click reports.
    m_pressFlags = platform::Event::modifierFlagsFromQt(event->modifiers());
    QListWidget::mousePressEvent(event);
}

void JXMenuTableView::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    // Copied and cleared before the checks, so one press yields at most one click and listeners
    // find the state already reset.
    const bool left = m_leftPress;
    m_leftPress = false;
    if (!left || event->button() != Qt::LeftButton || selectedItems().isEmpty())
        return;
    // Pressed and released on the same row, which is the selected one.
    const int row = indexAt(event->position().toPoint()).row();
    // Pressing on row 2 and releasing on row 3 posts nothing, even if row 3 has become selected in
    // the meantime.
    if (row < 0 || row != m_pressedRow || !item(row)->isSelected())
        return;
    platform::NotificationCenter::defaultCenter().post(
        JXMenuTableViewDidClickRowNotification, this, {{JXMenuTableModifierFlagsKey, m_pressFlags}});
}

void JXMenuTableView::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    const int row = indexAt(event->position().toPoint()).row();
    // The last announced row is not remembered: moves within a row keep posting until a listener
    // selects it.
    if (row < 0 || item(row)->isSelected() || isSeparatorItem(row))
        return;
    platform::NotificationCenter::defaultCenter().post(
        JXMenuTableRowViewDidReceiveMouseOverNotification, this, {{JXMenuTableRowKey, row}});
}

// --- Rows ---------------------------------------------------------------------------------------------------------

JXMenuTableRowView::JXMenuTableRowView(JXMenuTableView& table)
    : QStyledItemDelegate(&table)
    , m_table(table)
{
}

QRectF JXMenuTableRowView::separatorLineRect(const QRectF& bounds)
{
    // In a row at y 0 with height 9 the line starts at 3.5, rounded to 4, and covers 4 to 6.
    const double y = std::round(bounds.y() + (bounds.height() - 2.0) / 2.0);
    return QRectF(bounds.x(), y, bounds.width(), 2.0);
}

void JXMenuTableRowView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.data(JXMenuTableView::SeparatorItemRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRectF line = separatorLineRect(option.rect).intersected(option.rect);
    if (line.isEmpty())
        return;
    const QColor color
        = JXApplicationAdditions::usesDarkMode() ? QColor::fromRgbF(1, 1, 1, 0.25) : QColor::fromRgbF(0, 0, 0, 0.07);
    painter->fillRect(line, color);
}

QSize JXMenuTableRowView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool separator = index.data(JXMenuTableView::SeparatorItemRole).toBool();
    const int height
        = separator && m_table.separatorRowHeight() > 0 ? m_table.separatorRowHeight() : m_table.rowHeight();
    // The width stays the one the style works out from the content; only the height is replaced.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}
