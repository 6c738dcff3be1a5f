/*
 * Extends the platform outline view with cached row views, keys and commands offered to a
 * delegate, a saved expansion state, and feedback for drags and editing. Row views are made on
 * demand through the delegate and kept under the item's pointer; painting draws the row background
 * and selection through them, and a reload, a model reset, removed rows or a new delegate empties
 * the cache. Most overrides ask the JXOutlineViewDelegate or a row view first and hand the rest to
 * platform::OutlineView. Expansions made by a hovering drag are recorded and undone when the drag
 * drops or leaves.
 */
#include "JXOutlineView.h"

#include "framework/foundation/desktop/JXOutlineViewExtensions.h"
#include "framework/tables/JXImageAndTextCellView.h"
#include "framework/tables/JXRowResizableTableColumn.h"
#include "framework/tables/JXTableEditingKeys.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/KeyViewLoop.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

// --- Delegate defaults -------------------------------------------------------------------------------------

QMenu* JXOutlineViewDelegate::menuForOutlineView_rowIndexes_event(
    JXOutlineView&, const platform::IndexSet&, const platform::Event&)
{
    // Null means no menu of its own: delegateMenuForRows then asks the base view.
    return nullptr;
}

bool JXOutlineViewDelegate::outlineViewDidReceiveDeleteKeyEvent_modifierFlags(JXOutlineView&, quint64)
{
    // False means not handled, so delegateKeyDown passes the key on to the base view. The Return,
    // Space and rename defaults work the same way.
    return false;
}

bool JXOutlineViewDelegate::outlineViewDidReceiveReturnKeyEvent_modifierFlags(JXOutlineView&, quint64)
{
    return false;
}

bool JXOutlineViewDelegate::outlineViewDidReceiveSpaceKeyEvent_modifierFlags(JXOutlineView&, quint64)
{
    return false;
}

bool JXOutlineViewDelegate::outlineViewDidReceiveRenameKeyEvent(JXOutlineView&)
{
    return false;
}

std::optional<bool> JXOutlineViewDelegate::outlineView_quickLookForRows(JXOutlineView&, const platform::IndexSet&)
{
    return std::nullopt;
}

std::shared_ptr<JXTableRowView> JXOutlineViewDelegate::outlineView_rowViewForItem(
    JXOutlineView&, const platform::OutlineItem&)
{
    // With null nothing is cached: the base view draws the row's background, and the delegate is
    // asked again the next time a row view is wanted.
    return nullptr;
}

void JXOutlineViewDelegate::outlineView_didAddRowView_forRow(JXOutlineView&, JXTableRowView&, int) { }

bool JXOutlineViewDelegate::implementsOutlineViewMessage(JXTableViewMessage) const
{
    // A delegate has to answer true for Copy or Paste to get these commands at all; overriding the
    // copy or paste method alone leaves copy() and paste() beeping.
    return false;
}

void JXOutlineViewDelegate::copySelectionFromOutlineView(JXOutlineView&) { }

void JXOutlineViewDelegate::acceptPasteInOutlineView(JXOutlineView&) { }

std::optional<bool> JXOutlineViewDelegate::outlineViewCanCopySelection(JXOutlineView&)
{
    // No answer counts as false in registerCommands, so a delegate that claims Copy but does not
    // override this keeps the menu item disabled.
    return std::nullopt;
}

std::optional<bool> JXOutlineViewDelegate::outlineViewCanAcceptPaste(JXOutlineView&)
{
    return std::nullopt;
}

// --- The view ----------------------------------------------------------------------------------------------

JXOutlineView::JXOutlineView(QWidget* parent)
    : platform::OutlineView(parent)
{
    // Row views belong to the rows the model shows; whatever changes the rows makes them again.
    QAbstractItemModel* model = &outlineModel();
    // Insertions need no such connection: the cache is keyed by item and not by row number, so a
    // row view stays with its item when rows shift.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { forgetRowViews(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { forgetRowViews(); });
    registerCommands();
}

JXOutlineView::~JXOutlineView() = default;

void JXOutlineView::setDelegate(JXOutlineViewDelegate* delegate)
{
    // The same object is kept twice: here with its wider type for the messages of this class, and
    // in the base for the general delegate calls. Existing row views came from the former
    // delegate, so they are dropped.
    m_jxDelegate = delegate;
    platform::OutlineView::setDelegate(delegate);
    forgetRowViews();
}

// Copy and paste are the outline's only while its delegate does them; otherwise they go on along the chain.
void JXOutlineView::registerCommands()
{
    // The returned test reads m_jxDelegate each time it runs, not when it is made. That is why the
    // constructor can register the commands before there is a delegate, and why a later
    // setDelegate needs no new registration.
    const auto delegateDoes = [this](JXTableViewMessage message) {
        return [this, message] { return m_jxDelegate && m_jxDelegate->implementsOutlineViewMessage(message); };
    };
    commands().addWhile(
        platform::command::copy, delegateDoes(JXTableViewMessage::Copy), [this](QObject*) { copy(); },
        [this](platform::MenuItemState& item) {
            // The delegate is asked only when rows are selected; with an empty selection the item
            // is disabled without a call.
            item.enabled = m_jxDelegate && !selectedRowIndexes().isEmpty()
                && m_jxDelegate->outlineViewCanCopySelection(*this).value_or(false);
            return item.enabled;
        });
    commands().addWhile(
        platform::command::paste, delegateDoes(JXTableViewMessage::Paste), [this](QObject*) { paste(); },
        [this](platform::MenuItemState& item) {
            item.enabled = m_jxDelegate && m_jxDelegate->outlineViewCanAcceptPaste(*this).value_or(false);
            return item.enabled;
        });
}

QColor JXOutlineView::backgroundColor() const
{
    // An invalid colour stands for "none set", and the palette's Base is used instead.
    return m_backgroundColor.isValid() ? m_backgroundColor : palette().color(QPalette::Base);
}

void JXOutlineView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    QPalette colors = palette();
    if (color.isValid()) {
        colors.setColor(QPalette::Base, color);
        colors.setColor(QPalette::Window, color);
    }
    setPalette(colors);
    viewport()->update();
    // Posted last, so an observer that calls backgroundColor() already gets the new colour.
    platform::NotificationCenter::defaultCenter().post(JXOutlineViewDidUpdateBackgroundColorNotification, this);
}

void JXOutlineView::reloadData()
{
    m_reloadingData = true;
    // Emptied before the base reloads, so a row view asked for during the reload is made afresh
    // and not taken from the old contents.
    forgetRowViews();
    platform::OutlineView::reloadData();
    m_reloadingData = false;
}

void JXOutlineView::reloadDataPreservingSelection()
{
    // Both flags span the whole reload, since the selection is lost and put back within it;
    // m_restoringSelection is cleared last.
    m_restoringSelection = true;
    m_reloadingData = true;
    forgetRowViews();
    JXOutlineViewExtensions::reloadDataPreservingSelection(*this);
    m_reloadingData = false;
    m_restoringSelection = false;
}

// Lists the identifiers of expanded items from the top row down, so a parent comes before its
// descendants, the order restoreExpandedStateWithArray needs. Only items with a row are seen: an
// expanded item inside a collapsed parent is not recorded, nor is one whose identifier is empty.
QStringList JXOutlineView::expandedState() const
{
    QStringList state;
    platform::OutlineViewDataSource* source = dataSource();
    if (!source)
        return state;
    // The data source takes a non-const view, hence the cast in this const method.
    auto& self = const_cast<JXOutlineView&>(*this);
    for (int row = 0; row < numberOfRows(); ++row) {
        const platform::OutlineItem item = itemAtRow(row);
        if (!isItemExpanded(item))
            continue;
        const QString object = source->persistentObjectForItem(self, item);
        if (!object.isEmpty())
            state.append(object);
    }
    return state;
}

// Collapses everything, then expands the listed items in order. An item must have a row when its
// turn comes: with A holding B, the list "A, B" opens both, while "B, A" skips B and opens only A.
// Identifiers that the data source no longer knows are skipped too. Without a data source nothing
// is touched and the answer is false.
bool JXOutlineView::restoreExpandedStateWithArray(const QStringList& state)
{
    platform::OutlineViewDataSource* source = dataSource();
    if (!source)
        return false;
    m_restoringExpandedState = true;
    JXOutlineViewExtensions::collapseAllItems(*this);
    // Read after the collapse and put back at the end, so the expansions in between leave the
    // outline column's width as it was.
    const int outlineColumnWidth = header()->sectionSize(0);
    // Whether an item has a row: known from its folders when the model holds it, without the rows of the whole
    // outline, which every expansion would have made again (a binder of thousands with its chapters open).
    const auto hasRow = [this](const platform::OutlineItem& item) {
        // An item the model has no index for yet falls back to the slower search through the rows.
        const QModelIndex index = outlineModel().indexForItem(item.get());
        if (!index.isValid())
            return rowForItem(item) >= 0;
        // One collapsed ancestor is enough to hide the item. A top-level item has no valid parent
        // index, so the loop does not run and it counts as shown.
        for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) {
            if (!isExpanded(above))
                return false;
        }
        return true;
    };
    for (const QString& object : state) {
        const platform::OutlineItem item = source->itemForPersistentObject(*this, object);
        if (!item || !hasRow(item))
            continue;
        expandItem(item);
        // Its children get rows now, so that objects further on can find theirs.
        outlineModel().loadChildren(outlineModel().indexForItem(item.get()));
    }
    header()->resizeSection(0, outlineColumnWidth);
    m_restoringExpandedState = false;
    return true;
}

// Finds the row's view in the cache or, if allowed, has the delegate make one. Null comes back for
// a row without an item, without a delegate, or when the delegate supplies no view. The cache
// shares ownership, so a caller should not keep the raw pointer past the next forgetRowViews.
JXTableRowView* JXOutlineView::rowViewAtRow(int row, bool makeIfNecessary)
{
    const platform::OutlineItem item = itemAtRow(row);
    if (!item || !m_jxDelegate)
        return nullptr;
    const auto found = m_rowViews.constFind(item.get());
    if (found != m_rowViews.cend())
        return found->second.get();
    if (!makeIfNecessary)
        return nullptr;
    std::shared_ptr<JXTableRowView> rowView = m_jxDelegate->outlineView_rowViewForItem(*this, item);
    if (!rowView)
        return nullptr;
    // Stored before the delegate is told, so a delegate that asks for this row's view in its
    // callback finds this one instead of causing a second to be made. The entry holds the item
    // beside the view because enumerateAvailableRowViews needs it to look up the current row.
    m_rowViews.insert(item.get(), {item, rowView});
    m_jxDelegate->outlineView_didAddRowView_forRow(*this, *rowView, row);
    return rowView.get();
}

void JXOutlineView::enumerateAvailableRowViews(const std::function<void(JXTableRowView&, int)>& block)
{
    // Copied first: the block may make or forget row views.
    const auto rowViews = m_rowViews;
    for (const auto& [item, rowView] : rowViews) {
        // Looked up anew because rows shift. An item hidden in a collapsed parent keeps its cached
        // view but has no row, and the block is not called for it.
        const int row = rowForItem(item);
        if (row >= 0)
            block(*rowView, row);
    }
}

// Reaches every cached row view, also those whose items have no row at the moment, so they have
// the right colour when they are shown again.
void JXOutlineView::updateTableRowViewsWithBackgroundColor()
{
    const QColor colour = backgroundColor();
    for (const auto& [item, rowView] : std::as_const(m_rowViews))
        rowView->setTableViewBackgroundColor(colour);
    viewport()->update();
}

void JXOutlineView::reloadAllShownCells()
{
    // Only repaints; unlike reloadData it keeps the cached row views.
    viewport()->update();
}

void JXOutlineView::forgetRowViews()
{
    m_rowViews.clear();
}

// Escape is taken first and always consumed, so the delegate never sees it here. The other keys go
// to the delegate, and a false answer lets them fall through to the base view.
bool JXOutlineView::delegateKeyDown(QKeyEvent& event)
{
    if (event.key() == Qt::Key_Escape) {
        cancelOperation();
        return true;
    }
    if (m_jxDelegate) {
        const platform::Event key = platform::Event::fromQtEvent(event, window());
        const quint64 flags = key.modifierFlags;
        if (key.keyCode == platform::KeyCode::Return
            && m_jxDelegate->outlineViewDidReceiveReturnKeyEvent_modifierFlags(*this, flags))
            return true;
        if ((key.keyCode == platform::KeyCode::Delete || key.keyCode == platform::KeyCode::ForwardDelete)
            && m_jxDelegate->outlineViewDidReceiveDeleteKeyEvent_modifierFlags(*this, flags))
            return true;
        // Keeps just the four modifiers that change a key's meaning, so other flag bits do not
        // stop a plain Space or F2. Shift+Space leaves a non-zero value and goes to the base view.
        // Return and Delete are offered with any modifiers, and the delegate gets the flags to
        // decide for itself.
        const quint64 characterFlags = flags
            & (platform::ModifierFlag::Shift | platform::ModifierFlag::Control | platform::ModifierFlag::Option
                | platform::ModifierFlag::Command);
        if (key.keyCode == platform::KeyCode::Space && characterFlags == 0
            && m_jxDelegate->outlineViewDidReceiveSpaceKeyEvent_modifierFlags(*this, flags))
            return true;
        if (event.key() == Qt::Key_F2 && characterFlags == 0
            && m_jxDelegate->outlineViewDidReceiveRenameKeyEvent(*this))
            return true;
    }
    return platform::OutlineView::delegateKeyDown(event);
}

QMenu* JXOutlineView::delegateMenuForRows(const platform::IndexSet& rows, const QPoint& viewportPoint)
{
    // The row under the pointer, or a negative value over empty space, in which case the selection
    // stays and the menu is for the rows already selected.
    const int clicked = rowAtPoint(viewportPoint);
    platform::IndexSet menuRows = rows;
    if (m_selectsRowsForContextualMenu) {
        // A click outside the selection selects the clicked row first. With rows 2 to 4 selected,
        // a click on row 3 gives a menu for 2 to 4, while a click on row 7 selects row 7 before
        // the menu's rows are read.
        if (clicked >= 0 && !isRowSelected(clicked))
            selectRowIndexes(platform::IndexSet {qsizetype(clicked)}, false);
        menuRows = selectedRowIndexes();
    }
    if (!m_jxDelegate)
        return platform::OutlineView::delegateMenuForRows(rows, viewportPoint);
    platform::Event event;
    // Without an application object the delegate gets a default-constructed event.
    if (platform::Application* application = platform::Application::instance())
        event = application->currentEvent();
    if (QMenu* menu = m_jxDelegate->menuForOutlineView_rowIndexes_event(*this, menuRows, event))
        return menu;
    return platform::OutlineView::delegateMenuForRows(rows, viewportPoint);
}

// Paints in layers: background, then selection, then the drop highlight, each over the one before.
// True tells the caller that the row is done; rows without a row view are left to the base.
bool JXOutlineView::delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected)
{
    if (JXTableRowView* rowView = rowViewAtRow(row, true)) {
        const QRect firstCell = visualRect(indexForRow(row));
        // The distance from the row's left edge to its first cell: a row starting at 0 with its
        // cell at 36 gives 36. It is held at 0 when the cell starts further left than the
        // rectangle.
        const double contentLeft = firstCell.isValid() ? std::max(0, firstCell.x() - rect.x()) : 0.0;
        const bool emphasized = selected && hasFocus() && isActiveWindow();
        rowView->drawBackground(painter, rect, contentLeft, backgroundColor(), selected, emphasized);
        if (selected)
            rowView->drawSelection(painter, rect, backgroundColor(), emphasized, row > 0 && isRowSelected(row - 1),
                isRowSelected(row + 1));
        if (rowIsDropTargetWithRowView(row))
            JXTableRowView::drawDraggingDestinationFeedback(painter, rect);
        return true;
    }
    return platform::OutlineView::delegateDrawRowBackground(painter, rect, row, selected);
}

// True only for a drop onto the item itself, not between its children, and only if the item has a
// cached row view. delegateDrawRowBackground and drawDropIndicator both ask this, so that the
// highlight is drawn by one of them and not by both.
bool JXOutlineView::rowIsDropTargetWithRowView(int row) const
{
    const DropTarget target = dropTarget();
    if (!hasDropTarget() || !target.item || target.childIndex != platform::OutlineViewDropOnItemIndex)
        return false;
    const platform::OutlineItem item = itemAtRow(row);
    return item && item.get() == target.item.get() && m_rowViews.contains(item.get());
}

void JXOutlineView::drawDropIndicator(QPainter& painter, const DropIndicator& indicator)
{
    const DropTarget target = dropTarget();
    if (!indicator.frame.isNull() && target.item && rowIsDropTargetWithRowView(rowForItem(target.item)))
        return; // filled under the row's cells
    platform::OutlineView::drawDropIndicator(painter, indicator);
}

void JXOutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A row view that draws its own selection keeps Qt's highlight from covering it.
    QStyleOptionViewItem rowOption = option;
    // The index may be in any column, while rows are looked up by the first.
    const int row = rowForIndex(index.siblingAtColumn(0));
    const platform::OutlineItem item = itemAtRow(row);
    // Only looks in the cache: this const method makes no row views, and a row without one is
    // drawn with the option unchanged.
    const auto found = item ? m_rowViews.constFind(item.get()) : m_rowViews.cend();
    if (found != m_rowViews.cend() && isRowSelected(row)) {
        const bool emphasized = hasFocus() && isActiveWindow();
        if (found->second->selectionColor(backgroundColor(), emphasized)) {
            rowOption.palette.setBrush(QPalette::Highlight, Qt::transparent);
            // With the highlight transparent the text lies on the row view's own selection colour,
            // so it takes the normal text colour.
            rowOption.palette.setColor(QPalette::HighlightedText, rowOption.palette.color(QPalette::Text));
        }
    }
    platform::OutlineView::drawRow(painter, rowOption, index);
}

void JXOutlineView::expandRowDuringDrag(int row)
{
    const platform::OutlineItem item = itemAtRow(row);
    platform::OutlineView::expandRowDuringDrag(row);
    // Checked after the base call, so an item that did not open is not recorded for collapsing
    // later.
    if (item && isItemExpanded(item))
        m_autoExpandedItems.append(item);
}

void JXOutlineView::collapseAutoExpandedItems()
{
    // The list is emptied even when collapsing is switched off, so entries of one drag do not
    // carry over to the next.
    const QList<platform::OutlineItem> items = std::exchange(m_autoExpandedItems, {});
    if (!m_shouldCollapseAutoExpandedItems)
        return;
    // Goes backwards so that inner items close before outer ones. If the drag opened A and then B
    // inside it, B closes first; the other way round B would have lost its row by its turn and
    // stayed expanded inside A.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (rowForItem(*it) >= 0)
            collapseItem(*it);
    }
}

void JXOutlineView::startDrag(Qt::DropActions supportedActions)
{
    // The dragged rows are known only while the base call runs. The flag beside them outlives it,
    // because the delayed notification in focusInEvent reads it.
    m_draggedRows = selectedRowIndexes();
    m_didDragInMouseDown = true;
    platform::OutlineView::startDrag(supportedActions);
    m_draggedRows = {};
}

void JXOutlineView::mousePressEvent(QMouseEvent* event)
{
    m_didDragInMouseDown = false;
    m_inMouseDownEvent = true;
    // With a double-click action, a click on a selected row's text selects instead of editing; the
    // disclosure triangle keeps working (it is the tree's own, outside the cell's text).
    const EditTriggers triggers = editTriggers();
    const int row = rowAtPoint(event->position().toPoint());
    if (hasDoubleAction() && row >= 0 && isRowSelected(row))
        setEditTriggers(triggers & ~SelectedClicked);
    platform::OutlineView::mousePressEvent(event);
    // The triggers were changed for this one click only; left out, SelectedClicked editing would
    // stay off after the first such click.
    setEditTriggers(triggers);
    m_inMouseDownEvent = false;
}

// When a click both focuses the outline and lands on its only selected row, the selection does not
// change and observers would hear nothing. With a double-click action and m_resendsSelection set,
// the selection notification is posted for that case.
void JXOutlineView::focusInEvent(QFocusEvent* event)
{
    const bool byClick = hasDoubleAction() && event->reason() == Qt::MouseFocusReason
        && (QApplication::mouseButtons() & Qt::LeftButton);
    platform::OutlineView::focusInEvent(event);
    if (!byClick || !m_resendsSelection)
        return;
    // A focus event carries no position, so the row comes from the cursor.
    const int row = rowAtPoint(viewport()->mapFromGlobal(QCursor::pos()));
    if (row >= 0 && row == selectedRow() && selectedRowIndexes().count() == 1) {
        // Delayed to the event loop so that a drag begun by the same click can set its flag first
        // and suppress the notification. Passing the view as context drops the call if the view is
        // destroyed before then.
        QTimer::singleShot(0, this, [this] {
            if (!m_didDragInMouseDown)
                platform::NotificationCenter::defaultCenter().post(selectionDidChangeNotificationName(), this);
        });
    }
}

bool JXOutlineView::isInSlideInPanel(const QWidget* window)
{
    // A null window or one without the property gives false.
    return window && window->property("isSlideInPanel").toBool();
}

void JXOutlineView::delegateWillBeginEditing(QLineEdit& field, const platform::TableColumn& column, int row)
{
    if (JXTableRowView* rowView = rowViewAtRow(row, true);
        rowView && rowView->fieldEditorUsesTableViewBackgroundColor())
        keepEditorOnRowBackground(field);
    platform::OutlineView::delegateWillBeginEditing(field, column, row);
}

std::optional<QRect> JXOutlineView::delegateEditorFrameForCell(
    const platform::TableColumn& column, int row, const QRect& cellRect)
{
    auto* cellView = qobject_cast<JXImageAndTextCellView*>(delegateViewForCell(column, row));
    if (!cellView)
        return platform::OutlineView::delegateEditorFrameForCell(column, row, cellRect);
    // Sized to the cell before the title's frame is read, since the shared layout question is
    // where the title lies in a cell of this size.
    cellView->resize(cellRect.size());
    const QRectF title = cellView->textFieldFrame();
    const int left = cellRect.x() + int(std::floor(title.x()));
    // The editor runs from the title's left edge to the cell's right edge. QRect::right() is x +
    // width - 1, hence the + 1: a cell at x 20 and 200 wide with its title at 24.6 gives left 44
    // and width 220 - 44 = 176. The width is at least 1, even if the title starts beyond the cell.
    return QRect(left, cellRect.y(), std::max(1, cellRect.right() + 1 - left), cellRect.height());
}

void JXOutlineView::keepEditorOnRowBackground(QLineEdit& field)
{
    // One editor is watched at a time; the former one loses the filter before the new one replaces
    // it.
    if (m_editorOnRowBackground)
        m_editorOnRowBackground->removeEventFilter(this);
    m_editorOnRowBackground = &field;
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, backgroundColor());
    field.setPalette(palette);
    field.installEventFilter(this);
}

bool JXOutlineView::eventFilter(QObject* watched, QEvent* event)
{
    // Whatever else colours the editor while it edits a title, it goes back to the row's background.
    // The event's kind comes first: the editor also sends events while it is being destroyed, when it is no
    // longer a line edit to compare with.
    if (event->type() == QEvent::PaletteChange && watched == m_editorOnRowBackground
        && m_editorOnRowBackground->palette().color(QPalette::Base) != backgroundColor()) {
        // Setting the palette sends another PaletteChange through this filter. The colour then
        // matches, the condition fails, and the recursion ends there.
        QPalette palette = m_editorOnRowBackground->palette();
        palette.setColor(QPalette::Base, backgroundColor());
        m_editorOnRowBackground->setPalette(palette);
    }
    return platform::OutlineView::eventFilter(watched, event);
}

bool JXOutlineView::event(QEvent* event)
{
    // The secondary selection indicator and the emphasis follow whether the window is active.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        // The viewport is repainted only if at least one shown row view has the indicator.
        bool showsIndicator = false;
        enumerateAvailableRowViews([&showsIndicator](JXTableRowView& rowView, int) {
            showsIndicator = showsIndicator || rowView.showsSecondarySelectionIndicator();
        });
        if (showsIndicator)
            viewport()->update();
    }
    // Tab is taken before the widget's own focus handling.
    if (event->type() == QEvent::KeyPress
        && JXTableEditingKeys::handleTab(
            *this, static_cast<QKeyEvent&>(*event), m_allowTabStartsEdit, [this](bool forward) {
                // The window's next view where the window steps through its views, else the next widget.
                if (!platform::KeyViewLoop::selectKeyViewFrom(this, forward))
                    QAbstractScrollArea::focusNextPrevChild(forward);
            }))
        return true;
    return platform::OutlineView::event(event);
}

// Escape works as a toggle: during an edit it ends the edit, with a selected row it starts one,
// and with no selection it beeps.
void JXOutlineView::cancelOperation()
{
    if (isEditing()) {
        QWidget* editor = indexWidget(indexForRow(editedRow()).siblingAtColumn(editedColumn()));
        // If the cell has no index widget, the widget with the focus is taken as the editor. The
        // focus then returns to the outline, so the next key reaches it.
        endEditing(editor ? editor : QApplication::focusWidget(), true);
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (selectedRow() < 0) {
        platform::beep();
        return;
    }
    JXTableEditingKeys::startEditingSelectedRow(*this);
}

void JXOutlineView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Escape in the editor ends the edit the normal way: the typed text stays.
    if (hint == QAbstractItemDelegate::RevertModelCache && m_escapeKeepsEditedText) {
        // Qt's delegate sends RevertModelCache for Escape. The text is committed while the editor
        // is still there, and the hint is replaced so that the base does not revert it.
        commitData(editor);
        hint = QAbstractItemDelegate::NoHint;
    }
    platform::OutlineView::closeEditor(editor, hint);
}

quint64 JXOutlineView::validateDropAt(const platform::DraggingInfo& info)
{
    const DropTarget before = dropTarget();
    // Taken before the base call, which may change the drop target. It is -1 when there was no
    // target item or it has no row.
    const int rowBefore = before.item ? rowForItem(before.item) : -1;
    const quint64 operation = platform::OutlineView::validateDropAt(info);
    const DropTarget after = dropTarget();
    // A new candidate on the same row: the old highlight is cleared before the new one is drawn.
    if (operation != platform::DragOperation::None && after.item.get() != before.item.get()
        && (rowBefore < 0 || (after.item && rowForItem(after.item) == rowBefore)))
        viewport()->update();
    // The extra repaint above happens for an accepted, different item if the old one had no row or
    // shares the new one's row. Going from row 4 to another item on row 4 repaints; going from row
    // 4 to row 6 does not.
    return operation;
}

void JXOutlineView::tableColumnDidChangeWidth(int column)
{
    platform::OutlineView::tableColumnDidChangeWidth(column);
    // The cast gives null for a data source that is not a JXRowResizingDataSource, and that null
    // is passed on.
    if (const platform::TableColumn* tableColumn = tableColumnAt(column))
        JXRowResizableTableColumn::columnDidChangeWidth(
            *tableColumn, dynamic_cast<JXRowResizingDataSource*>(dataSource()));
}

void JXOutlineView::copy()
{
    // Repeats the command's conditions because copy() can also be called directly, without the
    // menu's checks.
    if (selectedRowIndexes().isEmpty() || !m_jxDelegate
        || !m_jxDelegate->implementsOutlineViewMessage(JXTableViewMessage::Copy)) {
        platform::beep();
        return;
    }
    m_jxDelegate->copySelectionFromOutlineView(*this);
}

void JXOutlineView::paste()
{
    if (!m_jxDelegate || !m_jxDelegate->implementsOutlineViewMessage(JXTableViewMessage::Paste)) {
        platform::beep();
        return;
    }
    m_jxDelegate->acceptPasteInOutlineView(*this);
}

void JXOutlineView::dropEvent(QDropEvent* event)
{
    // The base handles the drop first, while the expanded rows it was aimed at are still there;
    // collapsing earlier could take the target's row away.
    platform::OutlineView::dropEvent(event);
    collapseAutoExpandedItems();
}

void JXOutlineView::dragLeaveEvent(QDragLeaveEvent* event)
{
    platform::OutlineView::dragLeaveEvent(event);
    collapseAutoExpandedItems();
}
