/*
 * Turns a QTreeView into a table whose drawing, selection, editing and drags run through
 * overridable delegate methods. The item delegate draws a cell by the first that applies:
 * delegateDrawCell, the column's data cell, a cell view, plain text. Selection changes by the user
 * and by code meet in selectionModelChanged, which notifies when the selection differs from the
 * last notified one. Columns with a data cell are edited in one shared TextView, the field editor,
 * with its state in m_fieldEditing; other columns use Qt's editors. Either way
 * delegateShouldEndEditing can keep a value from the model. Drags are validated while hovering and
 * again on the drop, and finishDrag clears their state.
 */
#include "ItemTableView.h"

#include "platform/appkit/Application.h"
#include "platform/appkit/Cell.h"
#include "platform/appkit/ValidationPass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace itemtableview {

// event.source() is null for a drag from another program, so the cast fails there as it does for a
// foreign widget, and both are answered with a copy when the source offers one.
Qt::DropAction dropActionFor(quint64 operation, const QDropEvent& event)
{
    // A generic drop takes what it is given and leaves the source alone: only the program's own item views
    // hear a move (they delete nothing on it); a text view, a file manager or another program is told of a
    // copy, so that none of them removes what was dragged.
    if ((operation & platform::DragOperation::Generic) && !(operation & platform::DragOperation::Move)
        && !qobject_cast<const platform::ItemTableView*>(event.source()) && (event.possibleActions() & Qt::CopyAction))
        return Qt::CopyAction;
    // Reached when the operation names a move or has no generic bit, when the source is one of our
    // item views, or when the source offers no copy.
    return platform::DragOperation::toQtAction(operation);
}

} // namespace itemtableview

namespace platform {

// Draws the cells: the delegate's own drawing, else its cell view drawn into the cell over the standard
// background, else the plain text. Sizes rows by the view's row heights.
class ItemTableCellDelegate : public QStyledItemDelegate {
public:
    // setItemDelegate takes no ownership, so the view is passed as parent and deletes the
    // delegate. That also keeps m_view valid for as long as the delegate lives.
    explicit ItemTableCellDelegate(ItemTableView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
        // closeEditor comes after a stored value and after an abandoned one alike, so
        // delegateDidEndEditing follows in both cases.
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this] { editingClosed(); });
    }

    // The order of the attempts matters: the first that applies draws the cell and returns. A cell
    // outside the known columns gets Qt's own drawing, because the view's methods need a
    // TableColumn.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TableColumn* column = m_view->tableColumnAt(index.column());
        if (!column) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int row = m_view->rowForIndex(index);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (m_view->delegateDrawCell(*painter, cell, *column, row))
            return;
        // A column with a data cell does not fall through to the cell view or the text. If there
        // is nothing to draw, what was painted beneath the cell stays as it is.
        if (column->dataCell) {
            // The field editor stands in for the cell it edits.
            if (m_view->m_fieldEditing.column == index.column() && m_view->m_fieldEditing.row == row)
                return;
            Cell* dataCell = m_view->preparedCellAtColumn_row(index.column(), row);
            if (dataCell) {
                // The painter goes on to the next cells of the row, so a pen, clip or transform
                // that the cell sets must not outlive its drawing.
                painter->save();
                dataCell->drawWithFrame(*painter, QRectF(option.rect), m_view);
                painter->restore();
            }
            return;
        }
        // makeViewWithIdentifier hands out one widget per identifier, so the same widget may be
        // drawn into many rows. Its contents therefore have to be set for this row by the time
        // delegateViewForCell returns it.
        if (QWidget* view = m_view->delegateViewForCell(*column, row)) {
            // The standard background and selection, then the cell view in the cell's place.
            cell.text.clear();
            cell.icon = QIcon();
            // With the text, icon and display flag gone, the style draws background and selection
            // alone. Otherwise the model's text would show beneath the cell view's own.
            cell.features &= ~QStyleOptionViewItem::HasDisplay;
            const QWidget* owner = option.widget;
            QStyle* style = owner ? owner->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, owner);
            // A shared view keeps the size of the last cell it was drawn into, so it is resized
            // before each rendering.
            view->resize(cell.rect.size());
            // render() places the view in the points of the device painted on: the device transform, less the
            // pixel ratio that it holds on a HiDPI screen (else titles land at twice their offset). A grab into
            // a picture paints another device than the view's own, whose ratio is the one that counts.
            const QPaintEngine* engine = painter->paintEngine();
            const QPaintDevice* drawn = engine && engine->paintDevice() ? engine->paintDevice() : painter->device();
            const qreal ratio = drawn ? drawn->devicePixelRatioF() : 1.0;
            // With a ratio of 2, a cell at (10, 40) in points maps to (20, 80) in the device;
            // divided by 2 it is (10, 40) again, which is what render expects.
            const QPointF target = painter->deviceTransform().map(QPointF(cell.rect.topLeft())) / ratio;
            painter->save();
            // DrawChildren without DrawWindowBackground leaves the selection painted just above
            // visible behind the view's children.
            view->render(painter, target.toPoint(), QRegion(), QWidget::DrawChildren);
            painter->restore();
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

    // The standard geometry is set first and stays in force when delegateEditorFrameForCell gives
    // nullopt. The frame it may give replaces that geometry, in the same viewport coordinates as
    // option.rect.
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        const TableColumn* column = m_view->tableColumnAt(index.column());
        if (!column)
            return;
        if (const std::optional<QRect> frame
            = m_view->delegateEditorFrameForCell(*column, m_view->rowForIndex(index), option.rect))
            editor->setGeometry(*frame);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A tree view asks with a width of -1 for a row's height alone, every cell of every row at each
        // layout: the cell's text is not laid out for a width nobody reads.
        if (option.rect.width() < 0)
            return QSize(0, m_view->heightOfRow(m_view->rowForIndex(index)));
        // The width still comes from the cell's contents, which is what sizing a column to its
        // contents reads; the height is replaced by the row's.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_view->heightOfRow(m_view->rowForIndex(index)));
        return size;
    }

    // A refusal returns before the base class writes, so the model keeps its old value. It does
    // not hold the editor open. Editors that are not a QLineEdit are stored without asking.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const TableColumn* column = m_view->tableColumnAt(index.column());
        auto* field = qobject_cast<QLineEdit*>(editor);
        if (column && field && !m_view->delegateShouldEndEditing(field->text(), *column, m_view->rowForIndex(index)))
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // Qt calls this as a const method, hence the mutable m_editing: closeEditor carries the editor
    // but not its cell, so the cell is remembered here for editingClosed. The view's own editor
    // maker goes first, and Qt's standard editor is used when there is no maker or it returns
    // null.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_editing = QPersistentModelIndex(index);
        QWidget* editor = m_view->m_editorMaker
            ? m_view->m_editorMaker(parent, index.column(), m_view->rowForIndex(index))
            : nullptr;
        if (!editor)
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        const TableColumn* column = m_view->tableColumnAt(index.column());
        // A screen reader names the field by what it edits: the column's title, else the view's name.
        if (editor && editor->accessibleName().isEmpty())
            editor->setAccessibleName(column && !column->title.isEmpty() ? column->title : m_view->accessibleName());
        // Sent last, once the editor exists and has its name, and for line edits alone. The
        // model's value is not in the field yet, since Qt fills an editor after createEditor
        // returns.
        if (auto* field = qobject_cast<QLineEdit*>(editor); field && column)
            m_view->delegateWillBeginEditing(*field, *column, m_view->rowForIndex(index));
        return editor;
    }

    // The base class takes Tab and Return as the end of the editing and swallows Tab. Returning
    // false here lets an editor with the handlesEditingKeys property receive these keys itself;
    // other keys, Escape among them, still go through the base class.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Editors that move between cells themselves keep their keys.
        if (event->type() == QEvent::KeyPress && object->property("handlesEditingKeys").toBool()) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return false;
            default:
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // The index is persistent, so it follows its row if storing the value moved it, and is invalid
    // if the row went away; then no message is sent. m_editing is cleared before the message, so
    // an edit begun from within delegateDidEndEditing keeps its own index.
    void editingClosed()
    {
        const QModelIndex index = m_editing;
        m_editing = QPersistentModelIndex();
        const TableColumn* column = index.isValid() ? m_view->tableColumnAt(index.column()) : nullptr;
        if (column)
            m_view->delegateDidEndEditing(*column, m_view->rowForIndex(index));
    }

    ItemTableView* m_view;
    mutable QPersistentModelIndex m_editing;
};

// The field editor's delegate while it edits a cell: the view's own messages.
class ItemTableFieldEditorDelegate : public TextViewDelegate {
public:
    // Holds the view by reference. The view owns this object through a unique_ptr, so the
    // reference is good for its whole life.
    explicit ItemTableFieldEditorDelegate(ItemTableView& view)
        : m_view(view)
    {
    }
    std::optional<bool> textViewShouldChangeTextInRanges(
        TextView& textView, const QList<Range>& ranges, const std::optional<QStringList>& replacementStrings) override
    {
        return m_view.fieldEditorShouldChangeText(textView, ranges, replacementStrings);
    }
    void textDidChange(TextView& textView) override { m_view.fieldEditorTextDidChange(textView); }
    void textViewDidChangeSelection(TextView& textView, const QList<Range>&) override
    {
        m_view.fieldEditorDidChangeSelection(textView);
    }
    std::optional<bool> textViewDoCommand(TextView& textView, const CommandId& command) override
    {
        return m_view.fieldEditorDoCommand(textView, command);
    }
    UndoManager* undoManagerForTextView(TextView& textView) override { return m_view.fieldEditorUndoManager(textView); }

private:
    ItemTableView& m_view;
};

// Sets the table's defaults over QTreeView's: whole rows selected one at a time, a click on a
// selected cell to edit, and double clicks left to the double action instead of expanding.
ItemTableView::ItemTableView(QWidget* parent)
    : QTreeView(parent)
    , m_fieldEditorDelegate(std::make_unique<ItemTableFieldEditorDelegate>(*this))
{
    setItemDelegate(new ItemTableCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setExpandsOnDoubleClick(false);
    // With uniform heights the tree view measures one row and uses it for the rest, so
    // delegateHeightOfRow counts per row only after setUsesVariableRowHeights(true).
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Qt's indicator is off because paintEvent draws the table's own on top of the rows.
    setDropIndicatorShown(false);
    header()->setStretchLastSection(true);
    m_autoExpandTimer = new QTimer(this);
    m_autoExpandTimer->setSingleShot(true);
    m_autoExpandTimer->setInterval(1000);
    // Fires after a second over one row. The row is checked again, since what may expand can have
    // changed while the timer ran.
    connect(m_autoExpandTimer, &QTimer::timeout, this, [this] {
        if (m_hoverRow >= 0 && rowExpandsDuringDrag(m_hoverRow))
            expandRowDuringDrag(m_hoverRow);
    });
    // Keeps the stored width in step with the header, whether the user drags a divider or code
    // calls resizeSection. Sizes are whole pixels, so a stored 120.4 becomes 120 once its section
    // changes size. The bounds check covers sections that have no column.
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < 0 || section >= int(m_columns.size()))
            return;
        m_columns[size_t(section)].width = size;
        tableColumnDidChangeWidth(section);
    });
}

// The field editor is a child of the viewport and is destroyed by the base class, after this
// class's members. It must stop reporting to this view and to m_fieldEditorDelegate first, or it
// would call into objects already gone.
ItemTableView::~ItemTableView()
{
    if (m_fieldEditor) {
        m_fieldEditor->removeEventFilter(this);
        m_fieldEditor->setDelegate(nullptr);
    }
    // The cell views were released from their unique_ptr into this map, so the view deletes them
    // here.
    qDeleteAll(m_cellViews);
}

// --- Columns -----------------------------------------------------------------------------------------------

void ItemTableView::addTableColumn(const TableColumn& column)
{
    m_columns.push_back(column);
    // The header needs a section for the new column before that section can be resized or hidden,
    // so columnsChanged comes first.
    columnsChanged();
    const int index = int(m_columns.size()) - 1;
    header()->resizeSection(index, qRound(column.width));
    setColumnHidden(index, column.hidden);
}

void ItemTableView::removeTableColumn(const QString& identifier)
{
    const int index = columnWithIdentifier(identifier);
    if (index < 0)
        return;
    m_columns.erase(m_columns.begin() + index);
    columnsChanged();
    // Header sections go by position, so the columns after the removed one move down: with column
    // 1 gone, the former column 2 takes section 1 and needs its own width and visibility there. An
    // unknown identifier changes nothing.
    for (int i = 0; i < int(m_columns.size()); ++i) {
        header()->resizeSection(i, qRound(m_columns[i].width));
        setColumnHidden(i, m_columns[i].hidden);
    }
}

int ItemTableView::columnWithIdentifier(const QString& identifier) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].identifier == identifier)
            return int(i);
    }
    return -1;
}

const TableColumn* ItemTableView::tableColumnWithIdentifier(const QString& identifier) const
{
    return tableColumnAt(columnWithIdentifier(identifier));
}

// Points into m_columns, so the pointer may dangle once a column is added or removed; callers that
// run delegate or model code in between need a copy. Any index out of range gives null, including
// the -1 of columnWithIdentifier.
const TableColumn* ItemTableView::tableColumnAt(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? &m_columns[size_t(column)] : nullptr;
}

void ItemTableView::setColumnWidth(const QString& identifier, double width)
{
    const int index = columnWithIdentifier(identifier);
    if (index < 0)
        return;
    TableColumn& column = m_columns[size_t(index)];
    // The limits must satisfy minWidth <= maxWidth, as std::clamp requires. With limits of 40 and
    // 200, a request for 250 stores 200.
    column.width = std::clamp(width, column.minWidth, column.maxWidth);
    header()->resizeSection(index, qRound(column.width));
}

void ItemTableView::setColumnHiddenByIdentifier(const QString& identifier, bool hidden)
{
    const int index = columnWithIdentifier(identifier);
    if (index < 0)
        return;
    m_columns[size_t(index)].hidden = hidden;
    setColumnHidden(index, hidden);
}

// Gives the last visible column what the others leave, within its limits. In a viewport of 500
// with visible columns of 120, 80 and 100, the loop counts 200 as used and the last column gets
// 300.
void ItemTableView::sizeLastColumnToFit()
{
    int last = -1;
    int used = 0;
    for (int i = 0; i < int(m_columns.size()); ++i) {
        if (isColumnHidden(i))
            continue;
        // Adds the previous visible column once a later one turns up, so the final value of last
        // is never part of the sum.
        if (last >= 0)
            used += header()->sectionSize(last);
        last = i;
    }
    if (last < 0)
        return;
    const TableColumn& column = m_columns[size_t(last)];
    const double width = std::clamp(double(viewport()->width() - used), column.minWidth, column.maxWidth);
    m_columns[size_t(last)].width = width;
    header()->resizeSection(last, qRound(width));
}

// --- Rows --------------------------------------------------------------------------------------------------

int ItemTableView::numberOfRows() const
{
    return rowCountShown();
}

// A point below the rows gives -1. The index is moved to column 0 before asking for its row, so
// each cell of a row gives the same answer.
int ItemTableView::rowAtPoint(const QPoint& viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    return index.isValid() ? rowForIndex(index.siblingAtColumn(0)) : -1;
}

// simplified() turns line breaks and runs of blanks into single spaces, so a value of several
// lines reads as one. Attributed text is tested first because its plain string has to be taken out
// explicitly; a value with no string form gives an empty string.
QString ItemTableView::accessibleTextOfValue(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<AttributedString>())
        return value.value<AttributedString>().string().simplified();
    return value.canConvert<QString>() ? value.toString().simplified() : QString();
}

// Takes top and height from the row's cell but spans the viewport's width, so the rectangle does
// not depend on column widths or indentation. An unknown row gives an empty rectangle, which
// dragPixmapForRows tests for.
QRect ItemTableView::rectOfRow(int row) const
{
    const QModelIndex index = indexForRow(row);
    if (!index.isValid())
        return {};
    const QRect cell = visualRect(index);
    return QRect(0, cell.top(), viewport()->width(), cell.height());
}

void ItemTableView::scrollRowToVisible(int row)
{
    const QModelIndex index = indexForRow(row);
    if (index.isValid())
        scrollTo(index);
}

void ItemTableView::setRowHeight(double height)
{
    // A height below 1 would leave rows that can be neither seen nor hit, so 1 is the least.
    m_rowHeight = std::max(1.0, height);
    scheduleDelayedItemsLayout();
}

void ItemTableView::setIntercellSpacing(QSizeF spacing)
{
    m_intercellSpacing = spacing;
    scheduleDelayedItemsLayout();
}

void ItemTableView::setUsesVariableRowHeights(bool variable)
{
    setUniformRowHeights(!variable);
}

std::optional<double> ItemTableView::delegateHeightOfRow(int) const
{
    return std::nullopt;
}

// Adds the vertical spacing to the delegate's height, or to the common height when it gives none;
// a negative row skips the delegate. The sum is rounded once: 17.5 plus a spacing of 2 is 19.5 and
// gives 20.
int ItemTableView::heightOfRow(int row) const
{
    const double height = (row >= 0 ? delegateHeightOfRow(row) : std::nullopt).value_or(m_rowHeight);
    return qRound(height + m_intercellSpacing.height());
}

// --- Selection ---------------------------------------------------------------------------------------------

IndexSet ItemTableView::selectedRowIndexes() const
{
    const quint64 pass = ValidationPass::current();
    // Within one validation pass the rows are reused as long as the stamp stands. A pass of 0
    // means that none is running, and then the rows are gathered afresh.
    if (pass != 0 && m_passSelection.pass == pass && m_passSelection.stamp == m_selectionStamp)
        return m_passSelection.rows;
    IndexSet rows;
    if (!selectionModel())
        return rows;
    // Read from the selection's ranges: QItemSelectionModel::selectedRows makes and compares persistent
    // indexes for every selected cell, which costs milliseconds with a thousand rows selected, and this runs
    // for every menu item validated.
    const QAbstractItemModel* itemModel = selectionModel()->model();
    if (!itemModel)
        return rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (!range.isValid())
            continue;
        const QModelIndex parent = range.parent();
        // A range holds model rows under one parent, while the result needs the table's row
        // numbers, so each is translated by rowForIndex. Rows that it gives as negative are left
        // out.
        for (int modelRow = range.top(); modelRow <= range.bottom(); ++modelRow) {
            const int row = rowForIndex(itemModel->index(modelRow, range.left(), parent));
            if (row >= 0)
                rows.add(row);
        }
    }
    // Stored with the stamp it was read under, so any later ++m_selectionStamp makes it stale
    // without clearing it.
    if (pass != 0)
        m_passSelection = {pass, m_selectionStamp, rows};
    return rows;
}

bool ItemTableView::isRowSelected(int row) const
{
    const QModelIndex index = indexForRow(row);
    return index.isValid() && selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
}

// Rows that do not exist are skipped. An empty set without extendSelection clears the selection,
// which is how deselectAll works.
void ItemTableView::selectRowIndexes(const IndexSet& rows, bool extendSelection)
{
    if (!selectionModel())
        return;
    QItemSelection selection;
    QModelIndex last;
    for (qsizetype row : rows) {
        const QModelIndex index = indexForRow(int(row));
        if (!index.isValid())
            continue;
        selection.select(index, index);
        last = index;
    }
    // Programmatic selections are not proposals: the delegate's filter is for the user's.
    m_filteringSelection = true;
    // Select adds to the present selection and ClearAndSelect replaces it; the Rows flag widens
    // each single index to its full row.
    selectionModel()->select(selection,
        (extendSelection ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect)
            | QItemSelectionModel::Rows);
    // Moves the current row to the last one selected. NoUpdate is needed so that moving it does
    // not alter the selection just made.
    if (last.isValid())
        selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    m_filteringSelection = false;
    // The model's own signal was ignored while m_filteringSelection was set, so the change is
    // reported here, once, after the current row is settled too.
    selectionModelChanged(false);
}

void ItemTableView::deselectAll()
{
    selectRowIndexes({}, false);
}

bool ItemTableView::allowsMultipleSelection() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ItemTableView::setAllowsMultipleSelection(bool allows)
{
    setSelectionMode(allows ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Has to run when the view gets a selection model, as it hooks up what keeps m_selectionStamp and
// the notifications going. The stamp is raised at once because rows cached from an earlier
// selection model no longer count.
void ItemTableView::connectSelectionModel()
{
    if (!selectionModel())
        return;
    ++m_selectionStamp;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        ++m_selectionStamp;
        selectionModelChanged(true);
    });
    if (const QAbstractItemModel* itemModel = model()) {
        // Rows that come, go or move shift the selected rows without a selection change.
        const auto rowsChanged = [this] { ++m_selectionStamp; };
        connect(itemModel, &QAbstractItemModel::modelReset, this, rowsChanged);
        connect(itemModel, &QAbstractItemModel::layoutChanged, this, rowsChanged);
        connect(itemModel, &QAbstractItemModel::rowsInserted, this, rowsChanged);
        connect(itemModel, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
        connect(itemModel, &QAbstractItemModel::rowsMoved, this, rowsChanged);
    }
    // Row numbers count the rows shown, so opening or closing a row renumbers those below it while
    // the selection itself stays the same.
    connect(this, &QTreeView::expanded, this, [this] { ++m_selectionStamp; });
    connect(this, &QTreeView::collapsed, this, [this] { ++m_selectionStamp; });
    // What is already selected becomes the known selection, so connecting sends no notification.
    selectionSettledSilently();
}

// m_silence is a counter, so calls may nest and notifications return after the outermost one. The
// result is then recorded as already notified, so the next real change is compared with it and not
// with the state before the silence.
void ItemTableView::withoutSelectionNotifications(const std::function<void()>& change)
{
    ++m_silence;
    change();
    --m_silence;
    selectionSettledSilently();
}

// Records the selection as known and picks m_lastSelectedRow: the current row if it is selected,
// else the last of the list, else -1. With rows 2, 5 and 7 selected, a current row of 5 gives 5,
// and a current row of 3 gives 7.
void ItemTableView::selectionSettledSilently()
{
    m_notifiedSelection = selectedRowIndexes();
    const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
    const int currentRow = current.isValid() ? rowForIndex(current.siblingAtColumn(0)) : -1;
    m_lastSelectedRow = m_notifiedSelection.contains(currentRow) ? currentRow
        : m_notifiedSelection.isEmpty()                          ? -1
                                                                 : int(*m_notifiedSelection.toList().crbegin());
}

// userProposal is true for changes from the selection model's signal and false when
// selectRowIndexes reports its own. The first kind passes the delegate's filter; the second goes
// straight to the comparison with the last notified selection.
void ItemTableView::selectionModelChanged(bool userProposal)
{
    if (m_silence > 0 || (userProposal && m_filteringSelection))
        return;
    const IndexSet current = selectedRowIndexes();
    if (userProposal) {
        // The user's change is a proposal the delegate may change.
        IndexSet wanted = delegateSelectionIndexesForProposedSelection(current);
        // Where an empty selection is not allowed, a change that would empty it brings the
        // previous rows back. If nothing was selected before, it may stay empty.
        if (wanted.isEmpty() && !m_allowsEmptySelection && !m_notifiedSelection.isEmpty())
            wanted = m_notifiedSelection;
        if (wanted != current) {
            // selectRowIndexes calls this method again with userProposal false, and that call
            // notifies; hence the return, without which the change would be handled twice. If the
            // filter restored the old rows, the inner call finds no difference and stays silent.
            selectRowIndexes(wanted, false);
            return;
        }
    }
    const IndexSet previous = m_notifiedSelection;
    // Recorded before anyone is told, so a listener that changes the selection again starts from
    // the new state and its change is compared correctly.
    selectionSettledSilently();
    if (current == previous)
        return;
    NotificationCenter::defaultCenter().post(selectionDidChangeNotificationName(), this);
    delegateSelectionDidChange();
}

IndexSet ItemTableView::delegateSelectionIndexesForProposedSelection(const IndexSet& proposed)
{
    return proposed;
}

void ItemTableView::delegateSelectionDidChange() { }

// --- Cells -------------------------------------------------------------------------------------------------

QWidget* ItemTableView::makeViewWithIdentifier(
    const QString& identifier, const std::function<std::unique_ptr<QWidget>()>& factory)
{
    // The first widget made for an identifier serves for the life of the view, and the factory is
    // not called again. A factory that returns null stores nothing, so the next call tries again.
    if (QWidget* existing = m_cellViews.value(identifier, nullptr))
        return existing;
    if (!factory)
        return nullptr;
    std::unique_ptr<QWidget> made = factory();
    if (!made)
        return nullptr;
    // Drawn into cells, never shown itself.
    made->setAttribute(Qt::WA_DontShowOnScreen);
    made->setObjectName(identifier);
    QWidget* view = made.release();
    m_cellViews.insert(identifier, view);
    return view;
}

std::optional<QRect> ItemTableView::delegateEditorFrameForCell(const TableColumn&, int, const QRect&)
{
    return std::nullopt;
}

QWidget* ItemTableView::delegateViewForCell(const TableColumn&, int)
{
    return nullptr;
}

bool ItemTableView::delegateDrawCell(QPainter&, const QStyleOptionViewItem&, const TableColumn&, int)
{
    return false;
}

bool ItemTableView::delegateDrawRowBackground(QPainter&, const QRect&, int, bool)
{
    return false;
}

bool ItemTableView::delegateShouldEndEditing(const QString&, const TableColumn&, int)
{
    return true;
}

void ItemTableView::delegateWillBeginEditing(QLineEdit&, const TableColumn&, int) { }

void ItemTableView::delegateDidEndEditing(const TableColumn&, int) { }

QMenu* ItemTableView::delegateMenuForRows(const IndexSet&, const QPoint&)
{
    return nullptr;
}

bool ItemTableView::delegateKeyDown(QKeyEvent&)
{
    return false;
}

// Opens the editor whatever the edit triggers say. NoUpdate makes the cell current without
// changing the selected rows. A row or column that does not exist gives an invalid index and
// nothing happens.
void ItemTableView::editColumn(int column, int row)
{
    const QModelIndex index = indexForRow(row).siblingAtColumn(column);
    if (!index.isValid())
        return;
    scrollTo(index);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    edit(index);
}

bool ItemTableView::isEditing() const
{
    return isEditingWithFieldEditor() || state() == QAbstractItemView::EditingState;
}

// Outside a field editor's edit this is the column of the current cell, whether or not it is being
// edited, so isEditing has to be asked first. editedRow answers in the same way.
int ItemTableView::editedColumn() const
{
    if (isEditingWithFieldEditor())
        return m_fieldEditing.column;
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

int ItemTableView::editedRow() const
{
    if (isEditingWithFieldEditor())
        return m_fieldEditing.row;
    return currentIndex().isValid() ? rowForIndex(currentIndex().siblingAtColumn(0)) : -1;
}

bool ItemTableView::isCellEditable(int column, int row) const
{
    const QModelIndex index = indexForRow(row).siblingAtColumn(column);
    return index.isValid() && index.flags().testFlag(Qt::ItemIsEditable);
}

void ItemTableView::endEditing(QWidget* editor, bool commit)
{
    if (isEditingWithFieldEditor() && (!editor || editor == m_fieldEditor)) {
        endFieldEditing(OtherTextMovement);
        return;
    }
    QAbstractItemDelegate* delegate = itemDelegate();
    if (!editor || !delegate)
        return;
    // Guards the editor across commitData, whose receivers may delete it.
    const QPointer<QWidget> open(editor);
    // commitData makes the view call the delegate's setModelData, and closeEditor leads to
    // editingClosed: the same two steps in the same order as when a key ends the editing.
    if (commit)
        Q_EMIT delegate->commitData(editor);
    // Storing the value may reload the rows, which takes the editor away (hidden, deleted later) already.
    if (open && !open->isHidden())
        Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Paints the row's background before the base class draws the cells over it. The rectangle starts
// at 0 instead of the row's own left edge, so the background also covers indentation and the space
// beside the columns.
void ItemTableView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = rowForIndex(index.siblingAtColumn(0));
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    QRect rect = option.rect;
    rect.setLeft(0);
    rect.setRight(viewport()->width());
    const_cast<ItemTableView*>(this)->delegateDrawRowBackground(*painter, rect, row, selected);
    QTreeView::drawRow(painter, option, index);
}

void ItemTableView::mousePressEvent(QMouseEvent* event)
{
    // startDrag gets no position from Qt, so the press point is kept here to place the drag
    // picture under the pointer.
    m_pressPoint = event->position().toPoint();
    // Set before the base class runs, so that anything the press sets off already finds the row
    // clicked; -1 stands for a click beside the rows.
    m_clickedRow = rowAtPoint(event->position().toPoint());
    QTreeView::mousePressEvent(event);
}

void ItemTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_clickedRow = rowAtPoint(event->position().toPoint());
    QTreeView::mouseDoubleClickEvent(event);
    // Runs after the base class, and also for a double click beside the rows, so the action must
    // be ready for a row of -1.
    if (m_doubleAction)
        m_doubleAction(m_clickedRow);
}

void ItemTableView::keyPressEvent(QKeyEvent* event)
{
    // While a cell is edited, keys go to its editor (which ends the editing when it loses the focus): a key
    // that reaches the view came back from it (the Return that ends a title's editing) and belongs to the
    // editing, not to the selected rows.
    if (isEditing()) {
        event->accept();
        return;
    }
    if (delegateKeyDown(*event))
        return;
    QTreeView::keyPressEvent(event);
}

// A click on a selected row means the whole selection, a click on another row that row alone, with
// the selection left as it is. With rows 2 to 4 selected, a click on 3 offers the menu for 2, 3
// and 4, and a click on 7 for 7. A click beside the rows passes an empty set.
void ItemTableView::contextMenuEvent(QContextMenuEvent* event)
{
    const int row = rowAtPoint(event->pos());
    m_clickedRow = row;
    IndexSet rows;
    if (row >= 0 && isRowSelected(row))
        rows = selectedRowIndexes();
    else if (row >= 0)
        rows.add(row);
    if (QMenu* menu = delegateMenuForRows(rows, event->pos())) {
        // popup returns at once, so the menu must live on after delegateMenuForRows has returned.
        menu->popup(viewport()->mapToGlobal(event->pos()));
        event->accept();
        return;
    }
    event->ignore();
}

// --- Drag and drop -----------------------------------------------------------------------------------------

void ItemTableView::setDraggingSourceOperationMask(quint64 mask, bool local)
{
    (local ? m_localMask : m_foreignMask) = mask;
}

// False means that there is nothing to drag: startDrag then stops before a QDrag exists. A view
// that lets rows be dragged overrides this or sets a drag data maker, which is asked first.
bool ItemTableView::writeRowsToData(const IndexSet&, QMimeData&)
{
    return false;
}

void ItemTableView::draggingSessionEnded(quint64) { }

bool ItemTableView::rowExpandsDuringDrag(int) const
{
    return false;
}

void ItemTableView::expandRowDuringDrag(int) { }

// The maker's picture comes first; if there is none, or it is null, the first row is grabbed from
// the screen. hotSpot is written only along with a picture: for a press at (40, 65) on a row whose
// top is 60 it is (40, 5).
QPixmap ItemTableView::dragPixmapForRows(const IndexSet& rows, QPoint pressPoint, QPoint* hotSpot) const
{
    if (rows.isEmpty())
        return {};
    if (m_dragPixmapMaker) {
        QPoint spot;
        QPixmap made = m_dragPixmapMaker(rows, pressPoint, &spot);
        if (!made.isNull()) {
            if (hotSpot)
                *hotSpot = spot;
            return made;
        }
    }
    const QRect first = rectOfRow(int(*rows.begin()));
    if (first.isEmpty())
        return {};
    if (hotSpot)
        *hotSpot = pressPoint - first.topLeft();
    return viewport()->grab(first);
}

void ItemTableView::startDrag(Qt::DropActions)
{
    const IndexSet rows = selectedRowIndexes();
    if (rows.isEmpty())
        return;
    std::unique_ptr<QMimeData> data(m_dragDataMaker ? m_dragDataMaker(rows) : nullptr);
    if (!data) {
        data = std::make_unique<QMimeData>();
        if (!writeRowsToData(rows, *data))
            return;
    }
    auto* drag = new QDrag(this);
    // The drag takes over the data, hence the release().
    drag->setMimeData(data.release());
    QPoint hotSpot;
    const QPixmap picture = dragPixmapForRows(rows, m_pressPoint, &hotSpot);
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(hotSpot);
    }
    // exec runs the drag to its end and returns the action taken, with a move preferred where the
    // target has no wish. Both masks are offered here, as the target is not known yet;
    // draggingInfoFor narrows a drop on an item view to the local mask.
    const Qt::DropAction done = drag->exec(DragOperation::toQt(m_localMask | m_foreignMask), Qt::MoveAction);
    // Cutting the result down to the two masks keeps the session's end from reporting an operation
    // this view never offered.
    draggingSessionEnded(DragOperation::fromQt(done) & (m_localMask | m_foreignMask));
}

// A drag between item views is limited to what the source view allows locally. Another widget of
// this program gets Generic added to its actions, and a drag from another program keeps just what
// Qt reports.
DraggingInfo ItemTableView::draggingInfoFor(const QDropEvent& event) const
{
    DraggingInfo info;
    info.data = event.mimeData();
    info.source = event.source();
    quint64 mask = DragOperation::fromQt(event.possibleActions());
    if (const auto* sourceView = qobject_cast<const ItemTableView*>(event.source()))
        mask &= sourceView->draggingSourceOperationMask(true);
    else if (event.source())
        mask |= DragOperation::Generic;
    info.sourceOperationMask = mask;
    info.location = event.position();
    info.modifierFlags = Event::modifierFlagsFromQt(event.modifiers());
    return info;
}

// Shared by entering and moving. The operation is what the target wants cut down to what the
// source allows, so a wanted move over a source that offers a copy alone gives None.
quint64 ItemTableView::handleDragOver(QDropEvent* event)
{
    const DraggingInfo info = draggingInfoFor(*event);
    const quint64 operation = validateDropAt(info) & info.sourceOperationMask;
    m_dropValid = operation != DragOperation::None;
    const int row = rowAtPoint(event->position().toPoint());
    // The timer restarts on a change of row alone; restarting at every mouse move would keep a row
    // from expanding under a hand that is not quite still.
    if (row != m_hoverRow) {
        m_hoverRow = row;
        m_autoExpandTimer->stop();
        if (row >= 0 && rowExpandsDuringDrag(row))
            m_autoExpandTimer->start();
    }
    viewport()->update();
    return operation;
}

void ItemTableView::dragEnterEvent(QDragEnterEvent* event)
{
    const quint64 operation = handleDragOver(event);
    // Entering is accepted whatever the first position says, so that later positions are asked too.
    event->setDropAction(operation ? itemtableview::dropActionFor(operation, *event) : Qt::IgnoreAction);
    event->accept();
}

void ItemTableView::dragMoveEvent(QDragMoveEvent* event)
{
    const quint64 operation = handleDragOver(event);
    if (operation) {
        event->setDropAction(itemtableview::dropActionFor(operation, *event));
        event->accept();
    } else {
        event->ignore();
    }
}

void ItemTableView::dragLeaveEvent(QDragLeaveEvent* event)
{
    finishDrag();
    event->accept();
}

void ItemTableView::dropEvent(QDropEvent* event)
{
    const DraggingInfo info = draggingInfoFor(*event);
    // Validated afresh at the position of the drop, as the last move may have been elsewhere.
    // acceptValidatedDrop runs only if an operation is left, and its false also refuses the drop.
    const quint64 operation = validateDropAt(info) & info.sourceOperationMask;
    if (operation && acceptValidatedDrop(info)) {
        event->setDropAction(itemtableview::dropActionFor(operation, *event));
        event->accept();
    } else {
        event->ignore();
    }
    // Comes last, after accepting, because clearDropTarget ends the target that the validation
    // set; it runs for a refused drop as well.
    finishDrag();
}

void ItemTableView::finishDrag()
{
    m_dropValid = false;
    m_hoverRow = -1;
    m_autoExpandTimer->stop();
    clearDropTarget();
    viewport()->update();
}

// The rows are painted first so that the indicator lies on top. m_dropValid is set in
// handleDragOver and cleared in finishDrag, and both ask for a repaint.
void ItemTableView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (!m_dropValid)
        return;
    QPainter painter(viewport());
    drawDropIndicator(painter, dropIndicator());
}

void ItemTableView::drawDropIndicator(QPainter& painter, const DropIndicator& indicator)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    if (!indicator.frame.isNull()) {
        // The pen is 2 wide and centred on its path, so an inset of 1 keeps the stroke inside the
        // frame. A frame takes precedence over a line when the indicator has both.
        painter.drawRoundedRect(QRectF(indicator.frame).adjusted(1, 1, -1, -1), 4, 4);
    } else if (!indicator.line.isNull()) {
        painter.drawLine(indicator.line);
        painter.drawEllipse(QPointF(indicator.line.p1()), 3, 3);
    }
}

// --- Cell-based columns and the field editor ------------------------------------------------------------------

namespace {

// The event with its location in the window's coordinates (Qt gives the receiver's).
Event inputEventInWindow(const QEvent& qtEvent, QWidget* receiver)
{
    QWidget* window = receiver ? receiver->window() : nullptr;
    Event event = Event::fromQtEvent(qtEvent, window);
    if (receiver && window
        && (qtEvent.type() == QEvent::MouseButtonPress || qtEvent.type() == QEvent::MouseButtonDblClick
            || qtEvent.type() == QEvent::MouseButtonRelease)) {
        const auto& mouse = static_cast<const QMouseEvent&>(qtEvent);
        // For a viewport that starts at (0, 24) in its window, a click at (30, 10) becomes (30,
        // 34). Other kinds of event keep the location that fromQtEvent gave them.
        event.locationInWindow = receiver->mapTo(window, mouse.position());
    }
    return event;
}

} // namespace

Cell* ItemTableView::dataCellForColumn(int column) const
{
    const TableColumn* tableColumn = tableColumnAt(column);
    return tableColumn ? tableColumn->dataCell.get() : nullptr;
}

// One cell object serves the whole column and is refilled here for the row asked for. The result
// is good until the next call for that column, so call this again instead of keeping the pointer.
Cell* ItemTableView::preparedCellAtColumn_row(int column, int row)
{
    const TableColumn* tableColumn = tableColumnAt(column);
    if (!tableColumn || !tableColumn->dataCell)
        return nullptr;
    Cell& cell = *tableColumn->dataCell;
    const QModelIndex index = indexForRow(row).siblingAtColumn(column);
    cell.setObjectValue(index.isValid() ? index.data(Qt::EditRole) : QVariant());
    const bool selected = row >= 0 && isRowSelected(row);
    const QWidget* focus = QApplication::focusWidget();
    // Focus in a child counts as the table's, so a selected row stays emphasized while the field
    // editor in the viewport is typed in. An inactive window shows the normal style.
    const bool focused = focus && (focus == this || isAncestorOf(focus)) && isActiveWindow();
    cell.setHighlighted(selected);
    cell.setBackgroundStyle(selected && focused ? CellBackgroundStyle::Emphasized : CellBackgroundStyle::Normal);
    cell.setEditable(index.isValid() && index.flags().testFlag(Qt::ItemIsEditable));
    // Called last, so that an override can change what was set above.
    delegateWillDisplayCell(cell, *tableColumn, row);
    return &cell;
}

void ItemTableView::delegateWillDisplayCell(Cell&, const TableColumn&, int) { }

QRect ItemTableView::frameOfCellAtColumn_row(int column, int row) const
{
    const QModelIndex index = indexForRow(row).siblingAtColumn(column);
    return index.isValid() ? visualRect(index) : QRect();
}

// Made on first use and then kept for later edits; without createIfNeeded the result is null until
// then. It is a child of the viewport because cell frames are in viewport coordinates, and its
// event filter is how the view learns of keys and lost focus.
TextView* ItemTableView::fieldEditor(bool createIfNeeded)
{
    if (!m_fieldEditor && createIfNeeded) {
        TextView* editor = m_fieldEditorMaker ? m_fieldEditorMaker(viewport()) : nullptr;
        if (!editor)
            editor = new TextView(viewport());
        editor->setParent(viewport());
        editor->hide();
        editor->setRichText(true);
        editor->setAllowsUndo(true);
        editor->installEventFilter(this);
        m_fieldEditor = editor;
    }
    return m_fieldEditor;
}

// Columns without a data cell go to Qt's editors. For the others a running edit ends first, and
// the index is looked up only after that, since storing the old value may change the rows.
void ItemTableView::editColumn_row_withEvent_select(int column, int row, const Event* event, bool select)
{
    if (!dataCellForColumn(column)) {
        editColumn(column, row);
        return;
    }
    if (isEditingWithFieldEditor())
        endFieldEditing(OtherTextMovement);
    const QModelIndex index = indexForRow(row).siblingAtColumn(column);
    if (!index.isValid())
        return;
    scrollTo(index);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    Cell* cell = preparedCellAtColumn_row(column, row);
    TextView* editor = fieldEditor(true);
    if (!cell || !editor)
        return;
    // Filled in before the cell opens the editor, so that messages sent while it opens already
    // find the edit. The persistent index follows the row through moves, and the object finds it
    // again after a reload.
    m_fieldEditing = FieldEditing();
    m_fieldEditing.column = column;
    m_fieldEditing.row = row;
    m_fieldEditing.index = QPersistentModelIndex(index);
    m_fieldEditing.object = objectOfRow(row);
    // Decides what textDidEndEditing stores: a cell that held attributed text gets attributed text
    // back, any other a plain string.
    m_fieldEditing.richText = cell->objectValue().userType() == qMetaTypeId<AttributedString>();
    editor->setDelegate(m_fieldEditorDelegate.get());
    const QRectF frame(frameOfCellAtColumn_row(column, row));
    // With select the whole text is selected, ready to be typed over; otherwise the event is
    // handed to the cell along with the editor.
    if (select)
        cell->selectWithFrame(frame, viewport(), *editor, 0, cell->stringValue().size());
    else
        cell->editWithFrame(frame, viewport(), *editor, event);
    viewport()->update();
}

void ItemTableView::endFieldEditing(int movement)
{
    textDidEndEditing(movement);
}

// Inside a click on the viewport or a key in the field editor, the view's own copy answers; at
// other times the application's current event does.
Event ItemTableView::currentEvent() const
{
    if (m_currentEvent.type != EventType::None)
        return m_currentEvent;
    if (Application* application = Application::instance())
        return application->currentEvent();
    return {};
}

// Ends the edit in a fixed order: read the text, ask the delegate, put the editor away, store the
// value, report, then move on. A refused value is not stored, but the editing ends all the same.
void ItemTableView::textDidEndEditing(int movement)
{
    if (!isEditingWithFieldEditor() || m_fieldEditing.ending)
        return;
    // Moving the focus away further down makes the editor lose it, which would end the edit a
    // second time; the flag stops both the event filter and this method from doing so.
    m_fieldEditing.ending = true;
    const FieldEditing editing = m_fieldEditing;
    TextView* editor = m_fieldEditor;
    QVariant value;
    QString text;
    if (editor) {
        text = editor->string();
        if (editing.richText && editor->textStorage())
            value = QVariant::fromValue(editor->textStorage()->attributedSubstring(Range(0, text.size())));
        else
            value = text;
    }
    const TableColumn* column = tableColumnAt(editing.column);
    // Storing the value may rebuild the columns and leave the pointer dangling, so the final
    // message uses this copy and the pointer is merely tested for null.
    const TableColumn columnCopy = column ? *column : TableColumn();
    const bool accepted = !column || delegateShouldEndEditing(text, *column, editing.row);
    if (editor) {
        const QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == editor || editor->isAncestorOf(focus)))
            setFocus(Qt::OtherFocusReason);
        editor->hide();
        editor->setDelegate(nullptr);
    }
    // Reset before the model is written, so that whatever the write sets off sees no edit in
    // progress and the cell is painted again. The local copy carries on.
    m_fieldEditing = FieldEditing();
    QModelIndex target = editing.index;
    // A reload of the model invalidates the persistent index. The row is then looked up by its
    // object, which works in views that override objectOfRow and rowOfObject; by default there is
    // no object and the value is dropped.
    if (!target.isValid() && editing.object) {
        const int row = rowOfObject(editing.object);
        target = row >= 0 ? indexForRow(row).siblingAtColumn(editing.column) : QModelIndex();
    }
    if (accepted && target.isValid() && model())
        model()->setData(target, value, Qt::EditRole);
    viewport()->update();
    if (column)
        delegateDidEndEditing(columnCopy, editing.row);

    int targetRow = -1;
    int targetColumn = -1;
    if (movement == ReturnTextMovement) {
        // Return moves down one row in the same column. On the last row, or above a cell that
        // cannot be edited, the editing just ends.
        if (editing.row + 1 < numberOfRows() && isCellEditable(editing.column, editing.row + 1)) {
            targetRow = editing.row + 1;
            targetColumn = editing.column;
        }
    } else if (movement == TabTextMovement || movement == BacktabTextMovement) {
        targetColumn = nextEditableCell(editing.column, editing.row, movement == TabTextMovement, &targetRow);
    }
    if (targetRow >= 0 && targetColumn >= 0) {
        selectRowIndexes(IndexSet {qsizetype(targetRow)}, false);
        editColumn_row_withEvent_select(targetColumn, targetRow, nullptr, true);
    }
}

// Walks cell by cell in reading order, or against it, wrapping at the row's ends. With 3 columns,
// a step forward from column 2 of row 0 lands on column 0 of row 1. Past the first or last row the
// result is -1 and targetRow is left untouched.
int ItemTableView::nextEditableCell(int column, int row, bool forward, int* targetRow) const
{
    const int columns = int(m_columns.size());
    const int rows = numberOfRows();
    int c = column;
    int r = row;
    for (int step = 0; step < columns * std::max(rows, 1); ++step) {
        c += forward ? 1 : -1;
        if (c >= columns) {
            c = 0;
            ++r;
        } else if (c < 0) {
            c = columns - 1;
            --r;
        }
        if (r < 0 || r >= rows)
            return -1;
        if (!isColumnHidden(c) && isCellEditable(c, r)) {
            *targetRow = r;
            return c;
        }
    }
    return -1;
}

std::optional<bool> ItemTableView::fieldEditorDoCommand(TextView&, const CommandId& command)
{
    // Return, Tab and Shift+Tab end the editing, moving on as the key says.
    static const QHash<CommandId, TextMovement> endingMovements {{keycommand::insertNewline, ReturnTextMovement},
        {keycommand::insertLineBreak, ReturnTextMovement}, {keycommand::insertTab, TabTextMovement},
        {keycommand::insertBacktab, BacktabTextMovement}};
    const auto found = endingMovements.constFind(command);
    // Commands outside the table get no answer from here; true marks one as dealt with, so that
    // Return and Tab do not enter the text.
    if (found == endingMovements.constEnd())
        return std::nullopt;
    endFieldEditing(*found);
    return true;
}

std::optional<bool> ItemTableView::fieldEditorShouldChangeText(
    TextView&, const QList<Range>&, const std::optional<QStringList>&)
{
    return std::nullopt;
}

void ItemTableView::fieldEditorTextDidChange(TextView&) { }

void ItemTableView::fieldEditorDidChangeSelection(TextView&) { }

UndoManager* ItemTableView::fieldEditorUndoManager(TextView&)
{
    return nullptr;
}

void ItemTableView::fieldEditorCancelOperation()
{
    endFieldEditing(OtherTextMovement);
    setFocus(Qt::OtherFocusReason);
}

void ItemTableView::tableColumnDidChangeWidth(int) { }

std::shared_ptr<void> ItemTableView::objectOfRow(int) const
{
    return nullptr;
}

int ItemTableView::rowOfObject(const std::shared_ptr<void>&) const
{
    return -1;
}

bool ItemTableView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        m_currentEvent = inputEventInWindow(*event, viewport());
        // The click took the focus from the field editor: its edit ends now that the click is known.
        if (isEditingWithFieldEditor() && m_fieldEditing.endsOnClick)
            endFieldEditing(OtherTextMovement);
        if (event->type() == QEvent::MouseButtonDblClick)
            ++m_selectedClickGeneration;
        const bool handled = QTreeView::viewportEvent(event);
        // The click is the current event just while it is handled.
        m_currentEvent = Event();
        return handled;
    }
    return QTreeView::viewportEvent(event);
}

// Takes over columns with a data cell and leaves the rest to Qt. A double click may begin an edit
// even if it is no edit trigger, provided the table has no double action to run instead.
bool ItemTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid() || !dataCellForColumn(index.column()))
        return QTreeView::edit(index, trigger, event);
    const bool allowed
        = trigger == AllEditTriggers || (editTriggers() & trigger) || (trigger == DoubleClicked && !hasDoubleAction());
    if (!allowed || !index.flags().testFlag(Qt::ItemIsEditable))
        return false;
    if (isEditingWithFieldEditor() && m_fieldEditing.index == index)
        return true;
    const int row = rowForIndex(index.siblingAtColumn(0));
    const int column = index.column();
    // Each such click takes a new generation and its timer remembers it. If the click took 5 and a
    // double click raises the count to 6, the timer finds that 5 is out of date and opens nothing.
    if (trigger == SelectedClicked) {
        // Waits out a double click, which acts instead.
        const quint64 generation = ++m_selectedClickGeneration;
        const Event started = event ? inputEventInWindow(*event, viewport()) : Event();
        QTimer::singleShot(QApplication::doubleClickInterval(), this, [this, generation, started, column, row] {
            if (generation == m_selectedClickGeneration && !isEditingWithFieldEditor())
                editColumn_row_withEvent_select(
                    column, row, started.type == EventType::None ? nullptr : &started, false);
        });
        return true;
    }
    // An edit begun by the mouse passes the click on to the cell; one begun by a key or by code
    // selects the whole text.
    if (event
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
            || event->type() == QEvent::MouseButtonRelease)) {
        const Event started = inputEventInWindow(*event, viewport());
        editColumn_row_withEvent_select(column, row, &started, false);
    } else {
        editColumn_row_withEvent_select(column, row, nullptr, true);
    }
    return true;
}

bool ItemTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_fieldEditor && isEditingWithFieldEditor()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            m_currentEvent = inputEventInWindow(*event, m_fieldEditor);
            // The key is the current event while the field editor handles it, not after.
            QTimer::singleShot(0, this, [this] { m_currentEvent = Event(); });
            if (key->key() == Qt::Key_Escape) {
                fieldEditorCancelOperation();
                return true;
            }
            break;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
            // A window that stops being active, or a menu, leaves the edit as it is.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_fieldEditing.ending)
                break;
            // A mouse click takes the focus before the view sees the press, so the end is put off:
            // viewportEvent then ends the edit with the click as the current event. For a click
            // outside this viewport, the timer ends it.
            if (reason == Qt::MouseFocusReason) {
                m_fieldEditing.endsOnClick = true;
                QTimer::singleShot(0, this, [this] {
                    if (isEditingWithFieldEditor() && m_fieldEditing.endsOnClick)
                        endFieldEditing(OtherTextMovement);
                });
            } else {
                endFieldEditing(OtherTextMovement);
            }
            break;
        }
        default:
            break;
        }
    }
    return QTreeView::eventFilter(watched, event);
}

} // namespace platform
