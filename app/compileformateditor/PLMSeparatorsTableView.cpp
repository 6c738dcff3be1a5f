/*
 * Keeps a row-selecting table's focus behaviour in step with its rows and links it to neighbouring
 * tables for the arrow keys. Row insertions, removals and model resets update the focus policy, so
 * Tab and clicks pass over an empty table. Up and Down at the outer rows hand the focus to the
 * linked table and select its nearest row. Gaining the focus also withdraws the permission for an
 * empty selection, which the mouse handler then upholds, and schedules the didBecomeFirstResponder
 * callback.
 */
#include "app/compileformateditor/PLMSeparatorsTableView.h"

#include <QAbstractItemModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

PLMSeparatorsTableView::PLMSeparatorsTableView(QWidget* parent)
    : PLMRowDraggingTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setShowGrid(false);
    updateFocusPolicy();
    // An empty table gives up the focus it cannot keep; a table with rows takes it again.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { updateFocusPolicy(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { updateFocusPolicy(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { updateFocusPolicy(); });
}

PLMSeparatorsTableView::~PLMSeparatorsTableView()
{
    // The model is this view's child and empties itself while it is destroyed, after this view has stopped
    // being a table: the focus updates end here.
    if (model())
        model()->disconnect(this);
}

void PLMSeparatorsTableView::updateFocusPolicy()
{
    setFocusPolicy(acceptsFirstResponder() ? Qt::StrongFocus : Qt::NoFocus);
}

void PLMSeparatorsTableView::selectRowAlone(int row)
{
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The current index follows with NoUpdate so that the selection just made is left alone, while
    // later arrow and Shift keys start from this row.
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
    scrollTo(model()->index(row, 0));
}

int PLMSeparatorsTableView::firstSelectedRow() const
{
    int first = -1;
    // selectedRows promises no order by number, hence the scan: rows 5, 2 and 7 give 2 here and 7
    // in lastSelectedRow. Both answer -1 when no row is selected.
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

int PLMSeparatorsTableView::lastSelectedRow() const
{
    int last = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        last = std::max(last, index.row());
    return last;
}

void PLMSeparatorsTableView::focusInEvent(QFocusEvent* event)
{
    PLMRowDraggingTableWidget::focusInEvent(event);
    m_allowsEmptySelection = false;
    QPointer<PLMSeparatorsTableView> guard(this);
    // moveFocusTo selects its row only after setFocus, so a direct call would see the old
    // selection; the zero timer lets the callback see the new one.
    QTimer::singleShot(0, this, [guard] {
        if (guard && guard->didBecomeFirstResponder)
            guard->didBecomeFirstResponder(*guard);
    });
}

void PLMSeparatorsTableView::moveFocusTo(PLMSeparatorsTableView& table, int row)
{
    table.setFocus(Qt::OtherFocusReason);
    table.selectRowAlone(row);
}

void PLMSeparatorsTableView::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys carry the keypad modifier on some platforms, macOS among them, so it counts as
    // unmodified. With Shift and the like the key stays in this table.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        // With 4 rows, Down moves on only when row 3 is the last one selected. In an empty table
        // both sides of the comparison are -1, so Down moves on as well.
        if (event->key() == Qt::Key_Down && m_tableBelow && m_tableBelow->rowCount() > 0
            && lastSelectedRow() == rowCount() - 1) {
            moveFocusTo(*m_tableBelow, 0);
            return;
        }
        if (event->key() == Qt::Key_Up && m_tableAbove && m_tableAbove->rowCount() > 0 && firstSelectedRow() == 0) {
            moveFocusTo(*m_tableAbove, m_tableAbove->rowCount() - 1);
            return;
        }
    }
    PLMRowDraggingTableWidget::keyPressEvent(event);
}

void PLMSeparatorsTableView::mousePressEvent(QMouseEvent* event)
{
    // A click into the empty part of a table that must keep a selection keeps it.
    if (!m_allowsEmptySelection && !indexAt(event->position().toPoint()).isValid()) {
        // The press is not passed to the base class, which would clear the selection, so the focus
        // is requested here.
        if (acceptsFirstResponder())
            setFocus(Qt::MouseFocusReason);
        return;
    }
    PLMRowDraggingTableWidget::mousePressEvent(event);
}

bool PLMSeparatorsTableView::focusNextPrevChild(bool next)
{
    // Bypasses the item view's own version, which can use Tab to step between cells, so Tab leaves
    // the table.
    return QWidget::focusNextPrevChild(next);
}
